// How a wire is drawn: through its anchors (source pin, bend points, destination
// pin), straight or with an elbow between each two anchors.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "circuit/circuit.h"

namespace ovel::render {

// Source end, bend points, destination end; empty when an end is not attached to a
// pin (such a wire, read from a file, has nowhere to be drawn).
std::vector<ovel::Point> WireAnchors(const ovel::Wire& wire);

struct RoutedWire {
  std::vector<ovel::Point> points;  // the drawn polyline
  std::vector<int> segmentOfLeg;    // for each leg (points[i] -> points[i+1]), its anchor segment
};

// Straight: the polyline through the anchors. Elbow horizontal: from each anchor to
// the next, first across then down (corner at (next.x, prev.y)); elbow vertical: first
// down then across (corner at (prev.x, next.y)). Curved is never assigned by this
// program and is drawn straight.
RoutedWire RouteWire(std::span<const ovel::Point> anchors, ovel::LineStyle style);

// The anchor segment (0 = source to first bend) whose drawn legs pass within
// `tolerance` of p, or nothing.
std::optional<int> SegmentAt(const RoutedWire& route, ovel::Point p, double tolerance);

// Distance from p to the segment a-b.
double DistanceToSegment(ovel::Point p, ovel::Point a, ovel::Point b);

}  // namespace ovel::render
