#include "render/edit_overlay.h"

namespace ovel::render {
namespace {

constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlack = 0xFF000000;
constexpr Argb kDarkGrey = 0xFF808080;
constexpr Argb kPinBlue = 0xFF0078D7;

void Mark(Surface& s, Point c, Argb colour) {
  s.SetPen({colour, 1.0});
  s.DrawRect({c.x - 4.0, c.y - 4.0, 8, 8});
}

}  // namespace

void PaintEditOverlay(Surface& s, const EditOverlay& o) {
  SavedState saved(s);
  s.SetAntialiasing(false);
  for (Point c : o.handles) s.FillRect({c.x - 2.0, c.y - 2.0, 5, 5}, kBlack);
  s.SetBrush(Brush::None());
  // The bend point the Delete key would remove: a ring around its handle.
  if (o.bendRing) Mark(s, *o.bendRing, kRed);
  if (o.band) {
    s.SetPen({kBlack, 1.0, PenStyle::Dot});
    s.DrawRect({static_cast<double>(o.band->x), static_cast<double>(o.band->y),
                static_cast<double>(o.band->width), static_cast<double>(o.band->height)});
  }
  if (o.pendingWire.size() >= 2) {
    std::vector<PointD> line;
    for (Point p : o.pendingWire)
      line.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    s.SetPen({kDarkGrey, 1.0, PenStyle::Dash});
    s.DrawPolyline(line);
  }
  if (o.pendingPin) Mark(s, *o.pendingPin, kRed);
  if (o.hoveredPin) Mark(s, *o.hoveredPin, kPinBlue);
}

}  // namespace ovel::render
