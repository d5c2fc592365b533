/*
 * Draws the component bodies that reach into the clip area, then the wires on top, and separately
 * measures the canvas a circuit occupies. Wires are routed afresh from their anchors at each paint
 * and are not clipped. Measuring joins body rectangles with wire bend points and leaves the paint
 * overhang out.
 */
#include "render/circuit_painting.h"

#include <algorithm>
#include <vector>

#include "render/paint_component.h"
#include "render/wire_route.h"

namespace ovel::render {
namespace {

// Touching edges do not count: a body spanning x 0 to 10 misses a clip starting at 10, because 10
// < 10 fails.
bool Intersects(const Rect& a, const Rect& b) {
  return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
         b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect United(const Rect& a, const Rect& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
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
  for (const auto& c : circuit.components()) {
    const Rect reach{c->x - kPaintOverhang, c->y - kPaintOverhang,
                     c->bodyWidth + 2 * kPaintOverhang, c->bodyHeight + 2 * kPaintOverhang};
    if (!Intersects(reach, clip)) continue;
    // Ends with each pass, so one body's translation does not add to the next one's.
    SavedState saved(s);
    s.Translate(c->x, c->y);
    PaintComponent(s, *c);
  }
  PaintWires(s, circuit);
}

std::optional<Rect> DrawnBounds(const Circuit& circuit) {
  std::optional<Rect> bounds;
  auto add = [&](const Rect& r) {
    // An empty rectangle would still stretch the union to its corner.
    if (r.width <= 0 || r.height <= 0) return;
    bounds = bounds ? United(*bounds, r) : r;
  };
  for (const auto& c : circuit.components()) add(BodyRect(*c));
  // Wires run between pins and through their bend points.
  for (const Wire& w : circuit.wires())
    for (const Point& p : w.bends) add({p.x, p.y, 1, 1});
  return bounds;
}

}  // namespace ovel::render
