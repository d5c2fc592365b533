#include "schematic/painter_registry.h"

#include <array>

#include "circuit/input_devices.h"
#include "schematic/default_painter.h"

namespace ovelapp {
namespace {

std::array<Painter, ovel::kKindCount>& Table() {
  static std::array<Painter, ovel::kKindCount> table{};
  return table;
}

}  // namespace

void RegisterPainter(ovel::OwnerType type, Painter painter) {
  Table()[static_cast<size_t>(type)] = painter;
}

Painter PainterFor(ovel::OwnerType type) {
  Painter p = Table()[static_cast<size_t>(type)];
  return p ? p : &PaintDefault;
}

void PaintComponent(QPainter& p, ovel::Component& c) {
  p.save();
  p.translate(c.x, c.y);
  PainterFor(c.type())(p, c);
  p.restore();
  if (c.type() == ovel::OwnerType::Resistance) static_cast<ovel::TSimuResistance&>(c).Refresh();
  c.needsRepaint = false;
}

}  // namespace ovelapp
