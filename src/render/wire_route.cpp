/*
 * Turns a wire into a drawn polyline and maps a point back to the anchor segment drawn near it.
 * WireAnchors yields the anchor list that RouteWire takes, and SegmentAt measures the resulting
 * legs with DistanceToSegment. RouteWire records a segment with each leg it adds, so both vectors
 * of a route share the leg index.
 */
#include "render/wire_route.h"

#include <algorithm>
#include <cmath>

namespace ovel::render {

using ovel::LineStyle;
using ovel::Point;

std::vector<Point> WireAnchors(const ovel::Wire& wire) {
  if (!wire.src.valid() || !wire.dst.valid()) return {};
  std::vector<Point> anchors;
  anchors.reserve(wire.bends.size() + 2);
  anchors.push_back(ovel::PinPoint(*wire.src.comp, wire.src.pin));
  anchors.insert(anchors.end(), wire.bends.begin(), wire.bends.end());
  anchors.push_back(ovel::PinPoint(*wire.dst.comp, wire.dst.pin));
  return anchors;
}

RoutedWire RouteWire(std::span<const Point> anchors, LineStyle style) {
  RoutedWire r;
  if (anchors.empty()) return r;
  r.points.push_back(anchors[0]);
  for (size_t i = 1; i < anchors.size(); ++i) {
    const Point prev = anchors[i - 1], next = anchors[i];
    const int segment = static_cast<int>(i - 1);
    if (style == LineStyle::ElbowHorizontal || style == LineStyle::ElbowVertical) {
      // Horizontal from (0,0) to (10,5) puts the corner at (10,0), and both legs carry the same
      // segment. Aligned anchors give a zero-length leg.
      const Point corner =
          style == LineStyle::ElbowHorizontal ? Point{next.x, prev.y} : Point{prev.x, next.y};
      r.points.push_back(corner);
      r.segmentOfLeg.push_back(segment);
    }
    r.points.push_back(next);
    r.segmentOfLeg.push_back(segment);
  }
  return r;
}

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = 0.0;
  // A zero-length segment keeps t at 0, which avoids dividing by zero and measures to a. Clamping
  // stops at the ends: from (13,4) to (0,0)-(10,0), t 1.3 becomes 1 and the distance is 5.
  if (len2 > 0.0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
  const double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
  return std::sqrt(cx * cx + cy * cy);
}

std::optional<int> SegmentAt(const RoutedWire& route, Point p, double tolerance) {
  // The first leg within tolerance wins, even if a later one is nearer. Writing leg + 1 keeps the
  // unsigned size from wrapping on an empty route.
  for (size_t leg = 0; leg + 1 < route.points.size(); ++leg)
    if (DistanceToSegment(p, route.points[leg], route.points[leg + 1]) <= tolerance)
      return route.segmentOfLeg[leg];
  return std::nullopt;
}

}  // namespace ovel::render
