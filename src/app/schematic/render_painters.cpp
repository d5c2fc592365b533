// When the painters library (ovelrender) is part of the build, it draws every class:
// its dispatch is registered as the painter of all 31 owner types. The library sets
// up its fonts and pictures on first use.
#include "render/render.h"
#include "schematic/painter_registry.h"

namespace ovelapp {
namespace {

void PaintWithRender(QPainter& p, const ovel::Component& c) {
  ovel::render::InitRender();  // once; later calls do nothing
  ovel::render::PaintComponent(p, c);
}

const bool kRegistered = [] {
  for (const ovel::KindSpec& k : ovel::kCatalogue) RegisterPainter(k.ownerType, &PaintWithRender);
  return true;
}();

}  // namespace
}  // namespace ovelapp
