// What the pointer can do to a device on the canvas: press and release it, click it,
// and slide its slider. A kind that reacts to the hand implements this next to its
// state, so the views need not know which kinds react and how. Points are in canvas
// units relative to the body's top-left corner.
#pragma once

#include <cstdint>
#include <optional>

#include "circuit/component.h"
#include "circuit/geometry.h"

namespace ovel {

// A window that shows a device, opened by a single click on its body.
enum class DeviceWindow : uint8_t { None = 0, Oscilloscope = 1, AudioAnalyser = 2 };

class HandOperated {
 public:
  virtual ~HandOperated() = default;

  // A left press on the body (a press on a wire crossing the body is the wire's).
  virtual void Press(Point at) {}
  // A left release over the body: only what lies under this point is let go.
  virtual void Release(Point at) {}
  // A genuine click on the body. Returns the window the click asks for once the
  // double-click time has passed without a second click.
  virtual DeviceWindow Click(Point at) { return DeviceWindow::None; }
  // The window that shows this device: hidden when the device leaves the canvas.
  virtual DeviceWindow window() const { return DeviceWindow::None; }

  // A slider, when the device has one: its rectangle relative to the body, and moving
  // it to the track point nearest to a body-local point.
  virtual std::optional<Rect> sliderRect() const { return std::nullopt; }
  virtual void SlideTo(PointF at) {}
};

// The component's handling, or nullptr for kinds the hand does nothing to.
inline HandOperated* HandOf(Component* c) {
  return dynamic_cast<HandOperated*>(c);
}
inline const HandOperated* HandOf(const Component* c) {
  return dynamic_cast<const HandOperated*>(c);
}

}  // namespace ovel
