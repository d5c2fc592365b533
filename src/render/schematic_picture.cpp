#include "render/schematic_picture.h"

#include <algorithm>
#include <cmath>

#include "render/circuit_painting.h"
#include "render/style.h"
#include "render/surface/svg_surface.h"

namespace ovel::render {
namespace {

// White room around the drawing: drawings reach up to 8 units past their bodies (pin
// ends, outlines, labels), and a few more keep them off the picture's edge.
constexpr int kMargin = 16;

}  // namespace

Rect PictureArea(const Circuit& circuit) {
  // An empty circuit: a small white picture.
  const Rect drawn = DrawnBounds(circuit).value_or(Rect{0, 0, 1, 1});
  return {drawn.x - kMargin, drawn.y - kMargin, drawn.width + 2 * kMargin,
          drawn.height + 2 * kMargin};
}

PixelSize ScaledPictureSize(const Rect& area, double scale) {
  return {std::max(1, static_cast<int>(std::lround(area.width * scale))),
          std::max(1, static_cast<int>(std::lround(area.height * scale)))};
}

std::string SchematicSvg(const Circuit& circuit, double scale) {
  const Rect area = PictureArea(circuit);
  const PixelSize size = ScaledPictureSize(area, scale);
  SvgSurface s(size.width, size.height, {{std::string(kSongFamilyUtf8), kSongStandIns}});
  s.FillRect({0, 0, static_cast<double>(size.width), static_cast<double>(size.height)},
             argb::kWhite);
  s.Scale(scale, scale);
  s.Translate(-area.x, -area.y);
  PaintCircuit(s, circuit, area);
  return s.Finish();
}

}  // namespace ovel::render
