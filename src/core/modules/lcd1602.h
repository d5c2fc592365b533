// 16 x 2 character LCD module: an HD44780-style controller behind an 11-pin bus
// (RS, R/W, E, D0-D7) and the 32-cell dot image that the renderer draws.
//
// The module acts on the edges of E: a falling edge latches an instruction or a data
// byte (two nibbles on D4-D7 in 4-bit mode), a rising edge with R/W high puts a data
// byte or the address on the bus (again as two nibbles in 4-bit mode) until E falls.
// The busy flag is never set: every instruction takes effect at once.
//
// The state is public plain data for the renderer and the tests. It persists until the
// component is destroyed: running or stopping a program does not reset the module.
#pragma once

#include <array>
#include <cstdint>

#include "circuit/component.h"
#include "circuit/state_io.h"

namespace ovel {

class TSimuLCD1602 : public Component {
 public:
  // Pin indices.
  static constexpr int kPinRS = 0, kPinRW = 1, kPinE = 2, kPinD0 = 3;
  static constexpr int kCells = 32, kLineCells = 16, kRows = 8, kColumns = 5;
  static constexpr int kDdramSize = 104, kCgramSize = 64;
  static constexpr int kBlinkTicks = 13;
  static constexpr uint8_t kSpace = 0x20, kFullBlock = 0xFF;

  // 8 rows x 5 columns of dots, row 0 at the top, row 7 the cursor row.
  using Glyph = std::array<std::array<uint8_t, kColumns>, kRows>;
  enum class Ram : uint8_t { DDRAM, CGRAM };

  static const KindInfo kKind;

  TSimuLCD1602();

  void Tick(TickContext& ctx) override { TickLcd1602(ctx); }
  void TickLcd1602(TickContext& ctx);
  void DumpState(nlohmann::json& out) const override;
  void ShowSample(int) override;  // two lines of text, the second ending in an arrow

  // ---- controller operations (the bus calls them; tests may too)
  void ExecuteInstruction(uint8_t byte);
  void WriteData(uint8_t byte);
  uint8_t ReadData();
  uint8_t ReadAddress() const;
  void SetAddress(int address);
  void StepDdramAddress(int delta);
  void StepCgramAddress(int delta);

  // ---- image operations
  void RenderCell(uint8_t code, int cell);
  void RefreshDisplay();
  void UpdateCursor();
  void UpdateCursorVisibility();
  void BlinkStep();

  // ---- controller state
  std::array<uint8_t, kDdramSize> ddram{};  // by DDRAM address; 0x28-0x3F unused
  std::array<uint8_t, kCgramSize> cgram{};  // 8 characters x 8 rows, low 5 bits used
  std::array<Glyph, 256> patterns{};        // live character generator
  Ram ramSelect = Ram::DDRAM;
  int16_t addressCounter = 0;  // DDRAM address, or 0x40 + CGRAM address
  int16_t displayShift = 0;    // cell k shows the address k + displayShift (mod the line)
  int16_t cellCount = kLineCells;
  int16_t eightBit = 1;
  int16_t twoLine = 0;
  int16_t largeFont = 0;  // stored only
  int16_t displayOn = 0;
  int16_t cursorOn = 0;
  int16_t blinkOn = 0;
  int16_t increment = 1;
  int16_t shiftOnWrite = 0;
  int16_t shiftDirection = 1;
  int16_t blanked = 0;
  int16_t nibbleHigh = 0;
  int16_t nibbleLow = 0;
  int16_t nibblePending = 0;
  int16_t cursorAddress = 0;
  int16_t cursorCell = 0;
  int16_t cursorHidden = 0;
  int16_t blinkPhase = 0;
  int16_t cursorChar = kSpace;
  int16_t lastRS = 0;
  int16_t lastRW = 0;
  int16_t lastE = 0;
  uint8_t blinkArmed = 1;
  int16_t blinkCountdown = kBlinkTicks;
  uint8_t readActive = 0;

  // ---- display image, read by the renderer
  std::array<int16_t, kCells> shownCode{};    // character code each cell shows
  std::array<int16_t, kCells> cellAddress{};  // DDRAM address each cell shows
  std::array<Glyph, kCells> dots{};           // 0 dot off, 1 dot on, 2 cell not shown

  OVEL_COMPONENT_STATE(ddram, cgram, patterns, ramSelect, addressCounter, displayShift, cellCount,
                       eightBit, twoLine, largeFont, displayOn, cursorOn, blinkOn, increment,
                       shiftOnWrite, shiftDirection, blanked, nibbleHigh, nibbleLow, nibblePending,
                       cursorAddress, cursorCell, cursorHidden, blinkPhase, cursorChar, lastRS,
                       lastRW, lastE, blinkArmed, blinkCountdown, readActive, shownCode,
                       cellAddress, dots)

 private:
  // Bus transfers.
  uint8_t SampleBus(Nets& nets);
  void LatchWrite(int16_t rs, int16_t rw, uint8_t bus);
  void StartRead(TickContext& ctx, int16_t rs);
  void EndRead(TickContext& ctx);
  void DriveData(TickContext& ctx, int firstBit, uint8_t value);

  // Addresses.
  int ValidDdramAddress(int address) const;

  // Image helpers.
  void ComputeCellMapping();
  int FindShownCell(int address) const;  // -1 when no shown cell maps to it
  void FillLine(int line, uint8_t dot);
  void BlankLine(int line);  // dots off and code 0x20, which draws as all dots off
  void SetCursorRow(uint8_t dot);

  // The image before this tick's transfer or blink step: scratch, not part of the state.
  std::array<Glyph, kCells> dotsBefore_{};
};

}  // namespace ovel
