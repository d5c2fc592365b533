// What the editor can find under a point: the welcome box, a component's body, or a
// device's slider; and the hit code that says what else lies there.
#pragma once

#include "circuit/component.h"

namespace ovel::edit {

enum class ObjectKind { None, Welcome, Body, Slider };

struct Object {
  ObjectKind kind = ObjectKind::None;
  Component* comp = nullptr;  // for bodies and sliders

  explicit operator bool() const { return kind != ObjectKind::None; }
  bool isBody() const { return kind == ObjectKind::Body; }
  bool operator==(const Object&) const = default;
};

// Hit codes, combined as a set.
enum HitCode : unsigned {
  kHitNowhere = 0,
  kHitOnObject = 1,
  kHitOnConnection = 2,  // a wire passes within reach
  kHitOnSlider = 4,
  kHitOnHandle = 8,  // a bend point of the selected wire
};

}  // namespace ovel::edit
