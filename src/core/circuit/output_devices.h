// Devices that show what is on their nets: LEDs, motors, the servo, the eight-LED
// bar, the DAC (which also drives its output) and the voltmeter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "circuit/component.h"
#include "circuit/state_io.h"

namespace ovel {

// LED lit by a low level (LED0-LED2) or by a high level (LED3, LED4).
template <OwnerType Type, bool LitWhenHigh>
class LedBase : public Component {
 public:
  static const KindInfo kKind;
  LedBase() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
  void DumpState(nlohmann::json& out) const override;
  void ShowSample(int model) override { lit = model != 2; }  // the second one dark
  uint8_t lit = 0;
  OVEL_COMPONENT_STATE(lit)
};
using TSimuLEDA = LedBase<OwnerType::LEDA, false>;
using TSimuLEDB = LedBase<OwnerType::LEDB, true>;
// Each kind's descriptor is defined beside the class (the *_kinds.cpp file).
template <>
const KindInfo LedBase<OwnerType::LEDA, false>::kKind;
template <>
const KindInfo LedBase<OwnerType::LEDB, true>::kKind;

class TSimuMotor : public Component {
 public:
  static const KindInfo kKind;
  TSimuMotor() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
  void DumpState(nlohmann::json& out) const override;
  void ShowSample(int model) override { angle = model == 2 ? 40.0f : 0.0f; }
  float angle = 0.0f;     // degrees, unbounded
  float speed = 0.0f;     // 0..1
  uint8_t direction = 1;  // 1: the angle grows
  OVEL_COMPONENT_STATE(angle, speed, direction)
};

class TSimuServo : public Component {
 public:
  static const KindInfo kKind;
  TSimuServo() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
  void DumpState(nlohmann::json& out) const override;
  void ShowSample(int) override { angle = 45.0f; }
  float angle = 0.0f;     // -90..+90 degrees
  float position = 0.5f;  // 0..1
  OVEL_COMPONENT_STATE(angle, position)
};

class TSimuBitDisp : public Component {
 public:
  static const KindInfo kKind;
  TSimuBitDisp() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
  void DumpState(nlohmann::json& out) const override;
  void ShowSample(int) override;
  std::array<uint8_t, 8> leds{};
  OVEL_COMPONENT_STATE(leds)
};

class TSimuDAC8Bit : public Component {
 public:
  static const KindInfo kKind;
  TSimuDAC8Bit() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
};

class TSimuVoMeter : public Component {
 public:
  static const KindInfo kKind;
  TSimuVoMeter() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
  void DumpState(nlohmann::json& out) const override;
  void ShowSample(int) override { reading = "3.30000"; }
  std::string reading = "0.00000";
  OVEL_COMPONENT_STATE(reading)

 private:
  void Show(std::string_view text);
  // The last value formatted and its text: a memo of FormatReading, not state.
  bool formatted_ = false;
  uint64_t formattedBits_ = 0;
  std::string formattedText_;
};

// Fixed-point text with five decimals, as the voltmeter shows it.
std::string FormatReading(double volts);

}  // namespace ovel
