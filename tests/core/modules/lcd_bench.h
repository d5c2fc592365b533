// An LCD module wired to a microcontroller whose pins the test sets directly, as a
// program's committed writes would: RS on PD0, R/W on PD1, E on PD2, D0-D7 on PB0-PB7.
// Each transfer is a full E pulse (a tick with E high, a tick with E low).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "circuit/mcu.h"
#include "core/circuit_fixture.h"
#include "modules/lcd1602.h"

namespace ovel::testing {

class LcdBench : public CircuitTest {
 protected:
  static constexpr int kRS = 1, kRW = 2, kE = 3;                               // PD0, PD1, PD2
  static constexpr std::array<int, 8> kData = {13, 14, 15, 16, 17, 18, 8, 9};  // PB0-PB7

  void SetUp() override {
    mcu = &Place<TSimuMCU>("单片机MCU");
    lcd = &Place<TSimuLCD1602>("LCD1602");
    Wire(*mcu, kRS, *lcd, TSimuLCD1602::kPinRS);
    Wire(*mcu, kRW, *lcd, TSimuLCD1602::kPinRW);
    Wire(*mcu, kE, *lcd, TSimuLCD1602::kPinE);
    for (int i = 0; i < 8; ++i)
      Wire(*mcu, kData[static_cast<size_t>(i)], *lcd, TSimuLCD1602::kPinD0 + i);
  }

  void Drive(int pin, int level) {
    TSimuPortInfo& p = mcu->port(pin);
    p.kind = PortKind::DIGITAL_OUT;
    p.level = level;
  }
  void Release(int pin) { mcu->port(pin).kind = PortKind::DIGITAL_IN; }

  // Drives D0-D7 (8-bit wiring) or only D4-D7 with the high nibble (4-bit wiring,
  // D0-D3 left floating).
  void PutBus(uint8_t v, bool fourBit) {
    for (int i = 0; i < 8; ++i) {
      if (fourBit && i < 4) {
        Release(kData[static_cast<size_t>(i)]);
      } else {
        Drive(kData[static_cast<size_t>(i)], (v >> i) & 1);
      }
    }
  }
  void ReleaseBus() {
    for (int pin : kData) Release(pin);
  }
  uint8_t BusSeenByMcu() {
    uint8_t v = 0;
    for (int i = 0; i < 8; ++i)
      if (circuit().nets().ReadMcuPin(kData[static_cast<size_t>(i)]))
        v |= static_cast<uint8_t>(1u << i);
    return v;
  }

  void Pulse() {
    Drive(kE, 1);
    Tick();
    Drive(kE, 0);
    Tick();
  }
  // One byte as the 8-bit bus takes it.
  void Write8(int rs, uint8_t v) {
    Drive(kRS, rs);
    Drive(kRW, 0);
    PutBus(v, false);
    Pulse();
  }
  // One byte as two nibbles on D4-D7, high nibble first.
  void Write4(int rs, uint8_t v) {
    Drive(kRS, rs);
    Drive(kRW, 0);
    PutBus(v, true);
    Pulse();
    PutBus(static_cast<uint8_t>(v << 4), true);
    Pulse();
  }
  // Raises E with R/W high and returns what the microcontroller sees on D0-D7 while
  // E is high; lowers E again.
  uint8_t ReadPulse(int rs) {
    ReleaseBus();
    Drive(kRS, rs);
    Drive(kRW, 1);
    Drive(kE, 1);
    Tick();
    const uint8_t v = BusSeenByMcu();
    Drive(kE, 0);
    Tick();
    return v;
  }
  uint8_t Read8(int rs) { return ReadPulse(rs); }
  uint8_t Read4(int rs) {
    const uint8_t high = ReadPulse(rs) & 0xF0;
    const uint8_t low = ReadPulse(rs) & 0xF0;
    return static_cast<uint8_t>(high | (low >> 4));
  }
  void Text8(std::string_view s) {
    for (char c : s) Write8(1, static_cast<uint8_t>(c));
  }
  void Text4(std::string_view s) {
    for (char c : s) Write4(1, static_cast<uint8_t>(c));
  }

  // The codes the cells show, as text (cells 0-15, or 16-31 for line 1).
  std::string Line(int line) const {
    std::string s;
    for (int k = 0; k < 16; ++k)
      s += static_cast<char>(lcd->shownCode[static_cast<size_t>(line * 16 + k)]);
    return s;
  }

  TSimuMCU* mcu = nullptr;
  TSimuLCD1602* lcd = nullptr;
};

}  // namespace ovel::testing
