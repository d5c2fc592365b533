// The LCD module's construction, its bus (sampling the pins, the E edges, reads that
// drive the data pins) and its state dump.
#include "modules/lcd1602.h"

#include <nlohmann/json.hpp>
#include <string>

#include "circuit/nets.h"
#include "modules/char_rom.h"

namespace ovel {

TSimuLCD1602::TSimuLCD1602() : Component(OwnerType::LCD1602) {
  Ddram.fill(kSpace);
  for (size_t code = 0; code < Patterns.size(); ++code)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        Patterns[code][static_cast<size_t>(r)][static_cast<size_t>(c)] =
            (kCharRomA00[code][static_cast<size_t>(r)] >> (kColumns - 1 - c)) & 1;
  ShownCode.fill(kSpace);
  for (int k = 0; k < kLineCells; ++k) {
    CellAddress[static_cast<size_t>(k)] = static_cast<int16_t>(k);
    CellAddress[static_cast<size_t>(kLineCells + k)] = static_cast<int16_t>(0x40 + k);
  }
  // Power-on: the display is off (its line is blanked), the bottom line is not shown
  // in one-line mode, and the blink timer starts.
  RefreshDisplay();
  FillLine(1, 2);
  BlinkStep();
  UpdateCursorVisibility();
}

void TSimuLCD1602::TickLcd1602(TickContext& ctx) {
  dotsBefore_ = Dots;
  Nets& nets = ctx.nets;
  // An undriven E reads low, so a module with nothing connected never transfers.
  const int16_t e = nets.ReadPin(port(kPinE)) == 1 ? 1 : 0;
  if (e != LastE) {
    // Undriven RS and R/W read high (as do the data lines).
    const int16_t rs = nets.ReadPin(port(kPinRS)) == 0 ? 0 : 1;
    const int16_t rw = nets.ReadPin(port(kPinRW)) == 0 ? 0 : 1;
    LastRS = rs;
    LastRW = rw;
    LastE = e;
    if (e == 1) {
      if (rw == 1) StartRead(ctx, rs);
    } else if (!ReadActive) {
      LatchWrite(rs, rw, SampleBus(nets));
      UpdateCursorVisibility();
    } else {
      EndRead(ctx);
    }
  }

  if (BlinkArmed && --BlinkCountdown < 1) {
    BlinkArmed = 0;
    BlinkStep();
  }

  if (Dots != dotsBefore_) Repaint();
}

uint8_t TSimuLCD1602::SampleBus(Nets& nets) {
  uint8_t bus = 0;
  for (int i = 0; i < 8; ++i)
    if (nets.ReadPin(port(kPinD0 + i)) != 0) bus |= static_cast<uint8_t>(1u << i);
  return bus;
}

void TSimuLCD1602::LatchWrite(int16_t rs, int16_t rw, uint8_t bus) {
  if (rw != 0) return;
  uint8_t byte = bus;
  if (!EightBit) {
    // 4-bit bus: only D4-D7 count, high nibble first.
    const auto nibble = static_cast<uint8_t>(bus & 0xF0);
    if (!NibblePending) {
      NibbleHigh = nibble;
      NibblePending = 1;
      return;
    }
    byte = static_cast<uint8_t>(NibbleHigh | (nibble >> 4));
    NibblePending = 0;
  }
  if (rs) {
    WriteData(byte);
  } else {
    ExecuteInstruction(byte);
  }
}

void TSimuLCD1602::StartRead(TickContext& ctx, int16_t rs) {
  ReadActive = 1;
  if (!EightBit && NibblePending) {
    // Second half of a 4-bit read: the low nibble, without reading again.
    NibblePending = 0;
    DriveData(ctx, 4, static_cast<uint8_t>(NibbleLow));
    return;
  }
  const uint8_t byte = rs ? ReadData() : ReadAddress();
  if (EightBit) {
    DriveData(ctx, 0, byte);
    return;
  }
  NibbleHigh = byte & 0xF0;
  NibbleLow = static_cast<int16_t>((byte << 4) & 0xF0);
  NibblePending = 1;
  DriveData(ctx, 4, byte);
}

void TSimuLCD1602::EndRead(TickContext& ctx) {
  if (!EightBit && NibblePending) return;  // between the two nibbles the bus stays driven
  for (int i = 0; i < 8; ++i) {
    TSimuPortInfo& p = port(kPinD0 + i);
    QueuePort(ctx.pending, p, PortKind::DIGITAL_IN, p.nextLevel);
  }
  ReadActive = 0;
}

void TSimuLCD1602::DriveData(TickContext& ctx, int firstBit, uint8_t value) {
  for (int i = firstBit; i < 8; ++i)
    QueuePort(ctx.pending, port(kPinD0 + i), PortKind::DIGITAL_OUT, (value >> i) & 1);
}

void TSimuLCD1602::DumpState(nlohmann::json& out) const {
  nlohmann::json dots = nlohmann::json::array();
  for (const Glyph& cell : Dots) {
    std::string s;
    s.reserve(kRows * kColumns);
    for (const auto& row : cell)
      for (uint8_t d : row) s += static_cast<char>('0' + (d <= 2 ? d : 2));
    dots.push_back(std::move(s));
  }
  out = {{"shownCodes", ShownCode},
         {"cellAddress", CellAddress},
         {"displayOn", DisplayOn},
         {"twoLine", TwoLine},
         {"eightBit", EightBit},
         {"addressCounter", AddressCounter},
         {"displayShift", DisplayShift},
         {"cursorOn", CursorOn},
         {"blinkOn", BlinkOn},
         {"ramSelect", RamSelect == Ram::DDRAM ? "DDRAM" : "CGRAM"},
         {"increment", Increment},
         {"shiftOnWrite", ShiftOnWrite},
         {"cursorHidden", CursorHidden},
         {"blinkPhase", BlinkPhase},
         {"nibblePending", NibblePending},
         {"readActive", ReadActive},
         {"ddram", Ddram},
         {"cgram", Cgram},
         {"dots", std::move(dots)}};
}

}  // namespace ovel
