/*
 * Answers what lies under a canvas point, working out rectangles and wire routes from the circuit
 * on each call, so no geometry is stored that an edit could leave stale. ObjectAt finds the
 * topmost object, WireAt and SegmentOf measure against the drawn route, and BendHandleAt looks at
 * the single selected wire. HitCodeAt asks all of these but SegmentOf and combines the answers as
 * bits. The zoom affects only the wire and handle reaches.
 */
#include "edit/hit_test.h"

#include <cstdlib>
#include <vector>

#include "circuit/hand_operated.h"
#include "render/wire_route.h"

namespace ovel::edit {
namespace {

// The right and bottom edges lie outside: x 10 with width 5 holds 10 to 14, or 9 to 15 with grow
// 1. Even an empty rectangle holds points once grown, so ObjectAt lists a slider or the welcome
// box only when it has a rectangle.
bool Contains(const Rect& r, Point p, int grow) {
  return p.x >= r.x - grow && p.x < r.x + r.width + grow && p.y >= r.y - grow &&
         p.y < r.y + r.height + grow;
}

}  // namespace

Rect BodyRect(const Component& c) {
  return {c.x, c.y, c.bodyWidth, c.bodyHeight};
}

std::optional<Rect> SliderRect(const Component& c) {
  const HandOperated* hand = HandOf(&c);
  const std::optional<Rect> r = hand ? hand->sliderRect() : std::nullopt;
  if (!r) return std::nullopt;
  // The device gives its slider relative to the component's corner.
  return Rect{c.x + r->x, c.y + r->y, r->width, r->height};
}

Rect ObjectRect(const Object& o, const std::optional<Rect>& welcome) {
  switch (o.kind) {
    case ObjectKind::Welcome:
      return welcome.value_or(Rect{});
    case ObjectKind::Body:
      return BodyRect(*o.comp);
    case ObjectKind::Slider:
      return SliderRect(*o.comp).value_or(Rect{});
    case ObjectKind::None:
      break;
  }
  return {};
}

Object HitTest::ObjectAt(Point p) const {
  // Later objects lie above earlier ones: the welcome box was created first, each
  // slider after its body.
  std::vector<Object> topFirst;
  const auto& comps = circuit.components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
    if (SliderRect(**it)) topFirst.push_back({ObjectKind::Slider, it->get()});
    topFirst.push_back({ObjectKind::Body, it->get()});
  }
  if (welcome) topFirst.push_back({ObjectKind::Welcome, nullptr});
  // The exact pass goes through the whole list before the grown one starts, so a point inside a
  // lower body beats a near miss on a slider above it.
  for (int grow : {0, 1})
    for (const Object& o : topFirst)
      if (Contains(ObjectRect(o, welcome), p, grow)) return o;
  return {};
}

// At zoom 0.5 a reach of 3 becomes 6 canvas units, still 3 screen pixels.
static double ReachAt(double zoom, double units) {
  return zoom < 1.0 ? units / zoom : units;
}

int HitTest::WireAt(Point p) const {
  const auto& wires = circuit.wires();
  for (int i = static_cast<int>(wires.size()) - 1; i >= 0; --i) {
    const Wire& w = wires[static_cast<size_t>(i)];
    if (render::SegmentAt(render::RouteWire(render::WireAnchors(w), w.style), p,
                          ReachAt(zoom, kWireReach)))
      return i;
  }
  return -1;
}

std::optional<int> HitTest::SegmentOf(int wire, Point p) const {
  const auto& wires = circuit.wires();
  if (wire < 0 || static_cast<size_t>(wire) >= wires.size()) return std::nullopt;
  const Wire& w = wires[static_cast<size_t>(wire)];
  return render::SegmentAt(render::RouteWire(render::WireAnchors(w), w.style), p,
                           ReachAt(zoom, kWireReach));
}

int HitTest::BendHandleAt(Point p) const {
  const int wire = selection.singleWire();
  // The selection holds a bare index that an edit may have outdated, so it is checked against the
  // circuit first.
  if (wire < 0 || static_cast<size_t>(wire) >= circuit.wires().size()) return -1;
  const auto& bends = circuit.wires()[static_cast<size_t>(wire)].bends;
  const double reach = ReachAt(zoom, kHandleReach);
  for (size_t i = 0; i < bends.size(); ++i)
    if (std::abs(bends[i].x - p.x) <= reach && std::abs(bends[i].y - p.y) <= reach)
      return static_cast<int>(i);
  return -1;
}

unsigned HitTest::HitCodeAt(Point p) const {
  unsigned code = kHitNowhere;
  const Object o = ObjectAt(p);
  if (o) code |= kHitOnObject;
  if (o.kind == ObjectKind::Slider) code |= kHitOnSlider;
  if (WireAt(p) >= 0) code |= kHitOnConnection;
  if (BendHandleAt(p) >= 0) code |= kHitOnHandle;
  return code;
}

}  // namespace ovel::edit
