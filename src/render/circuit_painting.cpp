#include "render/circuit_painting.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "render/paint_component.h"
#include "render/wire_route.h"

namespace ovel::render {
namespace {

// Positions may lie anywhere in the int range (a file can say so): edges are worked out
// in 64 bits, and what comes back is kept clear of the range's ends by kRoom, so that a
// caller may add a margin to it.
using Wide = int64_t;
constexpr Wide kRoom = 1 << 16;
constexpr Wide kLow = std::numeric_limits<int>::min() + kRoom;
constexpr Wide kHigh = std::numeric_limits<int>::max() - kRoom;

struct Edges {
  Wide left, top, right, bottom;
};

Edges EdgesOf(const Rect& r) {
  return {r.x, r.y, Wide{r.x} + r.width, Wide{r.y} + r.height};
}

Rect Clamped(const Edges& e) {
  const Wide left = std::clamp(e.left, kLow, kHigh), top = std::clamp(e.top, kLow, kHigh);
  const Wide right = std::clamp(e.right, left, kHigh), bottom = std::clamp(e.bottom, top, kHigh);
  // kHigh - kLow does not fit an int: a width that would is cut at the int range.
  const Wide most = std::numeric_limits<int>::max() - 2 * kRoom;
  return {static_cast<int>(left), static_cast<int>(top),
          static_cast<int>(std::min(right - left, most)),
          static_cast<int>(std::min(bottom - top, most))};
}

bool Intersects(const Edges& a, const Edges& b) {
  return a.left < a.right && a.top < a.bottom && b.left < b.right && b.top < b.bottom &&
         a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Edges United(const Edges& a, const Edges& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void PaintWires(Surface& s, const Circuit& circuit) {
  s.SetPen(Pen{});
  s.SetBrush(Brush::None());
  std::vector<PointD> points;
  for (const Wire& w : circuit.wires()) {
    const RoutedWire route = RouteWire(WireAnchors(w), w.style);
    points.clear();
    for (const Point& pt : route.points)
      points.push_back({static_cast<double>(pt.x), static_cast<double>(pt.y)});
    if (points.size() > 1) s.DrawPolyline(points);
  }
}

}  // namespace

void PaintCircuit(Surface& s, const Circuit& circuit, const Rect& clip) {
  const Edges area = EdgesOf(clip);
  for (const auto& c : circuit.components()) {
    const Edges reach{Wide{c->x} - kPaintOverhang, Wide{c->y} - kPaintOverhang,
                      Wide{c->x} + c->bodyWidth + kPaintOverhang,
                      Wide{c->y} + c->bodyHeight + kPaintOverhang};
    if (!Intersects(reach, area)) continue;
    SavedState saved(s);
    s.Translate(c->x, c->y);
    PaintComponent(s, *c);
  }
  PaintWires(s, circuit);
}

std::optional<Rect> DrawnBounds(const Circuit& circuit) {
  std::optional<Edges> bounds;
  auto add = [&](const Edges& e) {
    if (e.right <= e.left || e.bottom <= e.top) return;
    bounds = bounds ? United(*bounds, e) : e;
  };
  for (const auto& c : circuit.components())
    add({c->x, c->y, Wide{c->x} + c->bodyWidth, Wide{c->y} + c->bodyHeight});
  // Wires run between pins and through their bend points.
  for (const Wire& w : circuit.wires())
    for (const Point& p : w.bends) add({p.x, p.y, Wide{p.x} + 1, Wide{p.y} + 1});
  if (!bounds) return std::nullopt;
  return Clamped(*bounds);
}

bool PictureFits(const Rect& area, double scale, std::string& error) {
  const double width = area.width * scale, height = area.height * scale;
  if (width <= kMaxPictureSide && height <= kMaxPictureSide) return true;
  const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
  error = "the picture would be " + whole(width) + " x " + whole(height) + " pixels; at most " +
          whole(kMaxPictureSide) +
          " a side are drawn (are parts placed far apart? a smaller scale helps)";
  return false;
}

}  // namespace ovel::render
