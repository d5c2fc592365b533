// What the pointer can do to a device on the canvas: press and release it, click it,
// and slide its slider. A kind that reacts to the hand implements this next to its
// state, so the views need not know which kinds react and how. Points are in canvas
// units relative to the body's top-left corner.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "circuit/component.h"
#include "circuit/geometry.h"

namespace ovel {

// What the hand can do to a device without a pointer position: the headless runner's
// actions, which name the device and the operation rather than a point on the body.
enum class HandAction : uint8_t {
  Hold = 0,    // press and let go of the whole body (a push button)
  Toggle = 1,  // flip between two positions (a toggle switch)
  Key = 2,     // hold and let go of a key picked by its legend (a keypad)
  Slide = 3,   // set a slider to a fraction of its track (a potentiometer)
};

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

  // The named operations below that this device answers to.
  virtual bool Offers(HandAction action) const { return false; }
  // HandAction::Hold: presses (down) or lets go of the whole body.
  virtual void Hold(bool down) {}
  // HandAction::Toggle: flips the device.
  virtual void Toggle() {}
  // HandAction::Key: the key with this legend, or -1 when the device has none; and
  // holding or letting go of that key.
  virtual int KeyOf(std::string_view legend) const { return -1; }
  virtual void HoldKey(int key, bool down) {}
  // HandAction::Slide: moves the slider to a fraction (0 to 1) of its track.
  virtual void SlideToFraction(double fraction) {}
};

// The component's handling, or nullptr for kinds the hand does nothing to.
inline HandOperated* HandOf(Component* c) {
  return dynamic_cast<HandOperated*>(c);
}
inline const HandOperated* HandOf(const Component* c) {
  return dynamic_cast<const HandOperated*>(c);
}

}  // namespace ovel
