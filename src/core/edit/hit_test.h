// What lies under a canvas point: bodies and sliders (later ones above earlier ones),
// wires within reach, the bend handles of the selected wire. Reaches are canvas units at
// 100 % and above, and the same distance on the screen below.
#pragma once

#include <optional>

#include "circuit/circuit.h"
#include "edit/object.h"
#include "edit/selection.h"

namespace ovel::edit {

// How far from a drawn wire or a bend point a press still hits it.
inline constexpr double kWireReach = 3.0;
inline constexpr int kHandleReach = 3;

// A body's rectangle on the canvas, and a slider's when the component has one.
Rect BodyRect(const Component& c);
std::optional<Rect> SliderRect(const Component& c);
Rect ObjectRect(const Object& o, const std::optional<Rect>& welcome);

struct HitTest {
  const Circuit& circuit;
  const Selection& selection;
  double zoom = 1.0;
  std::optional<Rect> welcome;

  // The topmost object whose rectangle holds the point or, failing that, whose rectangle
  // grown by one unit does. Pins are never returned.
  Object ObjectAt(Point p) const;
  // The topmost wire drawn within reach, or -1.
  int WireAt(Point p) const;
  // The wire's anchor segment (0: source to first bend point) within reach of a point.
  std::optional<int> SegmentOf(int wire, Point p) const;
  // The bend point of the single selected wire within reach, or -1.
  int BendHandleAt(Point p) const;
  unsigned HitCodeAt(Point p) const;
};

}  // namespace ovel::edit
