// What the canvas can find under a point: the welcome box, a component's body, or the
// potentiometer's slider; and the hit code that says what else lies there.
#pragma once

#include "circuit/component.h"

namespace ovelapp {

enum class ObjectKind { None, Welcome, Body, Slider };

struct CanvasObject {
  ObjectKind kind = ObjectKind::None;
  ovel::Component* comp = nullptr;  // for bodies and sliders

  explicit operator bool() const { return kind != ObjectKind::None; }
  bool isBody() const { return kind == ObjectKind::Body; }
  bool operator==(const CanvasObject&) const = default;
};

// What a drag from the palette carries (the palette item number, as text).
inline constexpr const char* kPaletteItemMime = "application/x-ovelsimu-palette-item";

// Hit codes, combined as a set.
enum HitCode : unsigned {
  kHitNowhere = 0,
  kHitOnObject = 1,
  kHitOnConnection = 2,  // a wire passes within reach
  kHitOnSlider = 4,
  kHitOnHandle = 8,  // a bend point of the selected wire
};

}  // namespace ovelapp
