// The LCD module's construction, its bus (sampling the pins, the E edges, reads that
// drive the data pins) and its state dump.
#include "modules/lcd1602.h"

#include <nlohmann/json.hpp>
#include <string>

#include "circuit/nets.h"
#include "modules/char_rom.h"

namespace ovel {

TSimuLCD1602::TSimuLCD1602() : Component(kKind) {
  ddram.fill(kSpace);
  for (size_t code = 0; code < patterns.size(); ++code)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        patterns[code][static_cast<size_t>(r)][static_cast<size_t>(c)] =
            (kCharRomA00[code][static_cast<size_t>(r)] >> (kColumns - 1 - c)) & 1;
  shownCode.fill(kSpace);
  for (int k = 0; k < kLineCells; ++k) {
    cellAddress[static_cast<size_t>(k)] = static_cast<int16_t>(k);
    cellAddress[static_cast<size_t>(kLineCells + k)] = static_cast<int16_t>(0x40 + k);
  }
  // Power-on: the display is off (its line is blanked), the bottom line is not shown
  // in one-line mode, and the blink timer starts.
  RefreshDisplay();
  FillLine(1, 2);
  BlinkStep();
  UpdateCursorVisibility();
}

void TSimuLCD1602::TickLcd1602(TickContext& ctx) {
  // Only a transfer and the blink step change the image; the image before them is kept
  // (and compared afterwards) only in the ticks that run one of them.
  bool touched = false;
  auto touch = [&] {
    if (!touched) dotsBefore_ = dots;
    touched = true;
  };
  Nets& nets = ctx.nets;
  // An undriven E reads low, so a module with nothing connected never transfers.
  const int16_t e = nets.ReadPin(port(kPinE)) == 1 ? 1 : 0;
  if (e != lastE) {
    touch();
    // Undriven RS and R/W read high (as do the data lines).
    const int16_t rs = nets.ReadPin(port(kPinRS)) == 0 ? 0 : 1;
    const int16_t rw = nets.ReadPin(port(kPinRW)) == 0 ? 0 : 1;
    lastRS = rs;
    lastRW = rw;
    lastE = e;
    if (e == 1) {
      if (rw == 1) StartRead(ctx, rs);
    } else if (!readActive) {
      LatchWrite(rs, rw, SampleBus(nets));
      UpdateCursorVisibility();
    } else {
      EndRead(ctx);
    }
  }

  if (blinkArmed && --blinkCountdown < 1) {
    touch();
    blinkArmed = 0;
    BlinkStep();
  }

  if (touched && dots != dotsBefore_) Repaint();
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
  if (!eightBit) {
    // 4-bit bus: only D4-D7 count, high nibble first.
    const auto nibble = static_cast<uint8_t>(bus & 0xF0);
    if (!nibblePending) {
      nibbleHigh = nibble;
      nibblePending = 1;
      return;
    }
    byte = static_cast<uint8_t>(nibbleHigh | (nibble >> 4));
    nibblePending = 0;
  }
  if (rs) {
    WriteData(byte);
  } else {
    ExecuteInstruction(byte);
  }
}

void TSimuLCD1602::StartRead(TickContext& ctx, int16_t rs) {
  readActive = 1;
  if (!eightBit && nibblePending) {
    // Second half of a 4-bit read: the low nibble, without reading again.
    nibblePending = 0;
    DriveData(ctx, 4, static_cast<uint8_t>(nibbleLow));
    return;
  }
  const uint8_t byte = rs ? ReadData() : ReadAddress();
  if (eightBit) {
    DriveData(ctx, 0, byte);
    return;
  }
  nibbleHigh = byte & 0xF0;
  nibbleLow = static_cast<int16_t>((byte << 4) & 0xF0);
  nibblePending = 1;
  DriveData(ctx, 4, byte);
}

void TSimuLCD1602::EndRead(TickContext& ctx) {
  if (!eightBit && nibblePending) return;  // between the two nibbles the bus stays driven
  for (int i = 0; i < 8; ++i) {
    TSimuPortInfo& p = port(kPinD0 + i);
    QueuePort(ctx.pending, p, PortKind::DIGITAL_IN, p.nextLevel);
  }
  readActive = 0;
}

void TSimuLCD1602::DriveData(TickContext& ctx, int firstBit, uint8_t value) {
  for (int i = firstBit; i < 8; ++i)
    QueuePort(ctx.pending, port(kPinD0 + i), PortKind::DIGITAL_OUT, (value >> i) & 1);
}

void TSimuLCD1602::ShowSample(int) {
  ExecuteInstruction(0x38);  // 8-bit bus, two lines
  ExecuteInstruction(0x0C);  // display on
  for (char ch : std::string_view("Hello, Ovel!")) WriteData(static_cast<uint8_t>(ch));
  ExecuteInstruction(0xC0);  // second line
  for (char ch : std::string_view("MCU V3.0  ")) WriteData(static_cast<uint8_t>(ch));
  WriteData(0x7E);  // right arrow
}

void TSimuLCD1602::DumpState(nlohmann::json& out) const {
  nlohmann::json dotRows = nlohmann::json::array();
  for (const Glyph& cell : dots) {
    std::string s;
    s.reserve(kRows * kColumns);
    for (const auto& row : cell)
      for (uint8_t d : row) s += static_cast<char>('0' + (d <= 2 ? d : 2));
    dotRows.push_back(std::move(s));
  }
  out = {{"shownCodes", shownCode},
         {"cellAddress", cellAddress},
         {"displayOn", displayOn},
         {"twoLine", twoLine},
         {"eightBit", eightBit},
         {"addressCounter", addressCounter},
         {"displayShift", displayShift},
         {"cursorOn", cursorOn},
         {"blinkOn", blinkOn},
         {"ramSelect", ramSelect == Ram::DDRAM ? "DDRAM" : "CGRAM"},
         {"increment", increment},
         {"shiftOnWrite", shiftOnWrite},
         {"cursorHidden", cursorHidden},
         {"blinkPhase", blinkPhase},
         {"nibblePending", nibblePending},
         {"readActive", readActive},
         {"ddram", ddram},
         {"cgram", cgram},
         {"dots", std::move(dotRows)}};
}

}  // namespace ovel
