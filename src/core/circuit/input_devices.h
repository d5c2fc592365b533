// Components that feed the circuit: supply, ground, buttons, switches, the
// potentiometer, the keypad and the microphone, and the speaker that only listens.
// None of them has per-tick work; the hand changes their state through the canvas.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "circuit/component.h"
#include "circuit/hand_operated.h"
#include "circuit/state_io.h"

namespace ovel {

class TSimuVCC : public Component {
 public:
  static const KindInfo kKind;
  TSimuVCC() : Component(kKind) {}
};

class TSimuGND : public Component {
 public:
  static const KindInfo kKind;
  TSimuGND() : Component(kKind) {}
};

class TSimuSpeaker : public Component {
 public:
  static const KindInfo kKind;
  TSimuSpeaker() : Component(kKind) {}
};

class TSimuMicphone : public Component {
 public:
  static const KindInfo kKind;
  TSimuMicphone() : Component(kKind) {}
};

// Push button: its pin drives low while the contact is made, high while open.
// Press and release write the pin's current level at once.
class TSimuAnNiuSwitch : public Component, public HandOperated {
 public:
  static const KindInfo kKind;
  TSimuAnNiuSwitch() : Component(kKind) {}
  void ApplyModel(int model) override;  // instance 2 (S2) is normally closed
  void MakeNormallyClosed();
  void Press();
  void Release();
  // The whole body is the button.
  void Press(Point) override { Press(); }
  void Release(Point) override { Release(); }
  bool Offers(HandAction a) const override { return a == HandAction::Hold; }
  void Hold(bool down) override { down ? Press() : Release(); }
  void DumpState(nlohmann::json& out) const override;

  uint8_t contactClosed = 0;
  uint8_t normallyClosed = 0;
  OVEL_COMPONENT_STATE(contactClosed, normallyClosed)

 private:
  void SetContact(bool closed);
};

// Toggle switch: while closed its two pins are one net.
class TSimuZhaDaoSwitch : public Component, public HandOperated {
 public:
  static const KindInfo kKind;
  TSimuZhaDaoSwitch();
  void Flip();
  // A click flips it at once, without waiting for the double-click time.
  DeviceWindow Click(Point) override {
    Flip();
    return DeviceWindow::None;
  }
  bool Offers(HandAction a) const override { return a == HandAction::Toggle; }
  void Toggle() override { Flip(); }
  void DumpState(nlohmann::json& out) const override;
  bool ContactMade(int pin, int partner) const override { return closed == 1; }

  uint8_t closed = 0;
  OVEL_COMPONENT_STATE(closed)
};

struct KeyCell {
  int column;
  int row;
  bool operator==(const KeyCell&) const = default;
};

// 4 x 4 keypad: J0-J3 row lines, J4-J7 column lines; a held key joins its row and column.
class TSimuKeypad : public Component, public HandOperated {
 public:
  static const KindInfo kKind;
  TSimuKeypad();
  // The key under a body-local point. Columns are tested in order, so the shared
  // bound 135 belongs to column 1.
  static std::optional<KeyCell> KeyAt(Point at);
  // A key is let go only by a release over that same key.
  void Press(Point at) override;
  void Release(Point at) override;
  // Key by legend 0..15 (legend = 4 * column + row).
  void PressKey(int column, int row);
  void ReleaseKey(int column, int row);
  bool KeyDown(int column, int row) const { return keys[column * 4 + row] != 0; }
  // Keys by legend: 0-9 and A-F (either case) name keys 0..15.
  bool Offers(HandAction a) const override { return a == HandAction::Key; }
  int KeyOf(std::string_view legend) const override;
  void HoldKey(int key, bool down) override;
  void DumpState(nlohmann::json& out) const override;
  // A row pin (0-3) and a column pin (4-7) are joined while their key is held.
  bool ContactMade(int pin, int partner) const override {
    return pin < 4 ? KeyDown(partner - 4, pin) : KeyDown(pin - 4, partner);
  }

  std::array<uint8_t, 16> keys{};  // [column][row], column-major
  OVEL_COMPONENT_STATE(keys)
};

// Potentiometer: the wiper drives the slider's position along the track, 0.0 to 1.0.
class TSimuResistance : public Component, public HandOperated {
 public:
  static const KindInfo kKind;
  TSimuResistance() : Component(kKind) {}
  // Moves the slider (clamped to 0..1): the wiper's analog value follows at once and
  // the body is marked for repainting.
  void SetPosition(double fraction);
  // Sets the wiper's analog value from the slider's position.
  void Refresh() { port(0).analog = position; }
  // The slider's centre runs along the track from the lower end (position 0) to the
  // upper end (position 1).
  std::optional<Rect> sliderRect() const override;
  void SlideTo(PointF at) override;
  // The position whose track point lies nearest to a body-local point.
  double PositionAt(PointF at) const;
  bool Offers(HandAction a) const override { return a == HandAction::Slide; }
  void SlideToFraction(double fraction) override { SetPosition(fraction); }
  void DumpState(nlohmann::json& out) const override;

  double position = 0.0;
  OVEL_COMPONENT_STATE(position)
  // Track ends and slider size, relative to the body.
  static constexpr int kTrackLowerX = 47, kTrackLowerY = 122, kTrackUpperX = 47, kTrackUpperY = 44;
  static constexpr int kSliderWidth = 27, kSliderHeight = 17;
};

}  // namespace ovel
