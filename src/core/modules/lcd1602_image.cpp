// The LCD module's dot image: which DDRAM address each cell shows, rendering changed
// characters, the underline cursor and the blinking block.
//
// A cell is rendered only when its character changes, for the cursor and for the
// blink, so the image costs little per tick.
#include "modules/lcd1602.h"

namespace ovel {

namespace {
constexpr int kTwoLineSpan = 40;  // addresses per line in two-line mode
constexpr int kOneLineSpan = 80;  // addresses of the single line in one-line mode
constexpr int kCursorRow = TSimuLCD1602::kRows - 1;

int Mod(int a, int n) {
  return ((a % n) + n) % n;
}
}  // namespace

void TSimuLCD1602::RenderCell(uint8_t code, int cell) {
  if (cell < 0 || cell >= kCells) return;
  Dots[static_cast<size_t>(cell)] = Patterns[code];
}

void TSimuLCD1602::ComputeCellMapping() {
  const int s = DisplayShift;
  for (int k = 0; k < kLineCells; ++k) {
    if (TwoLine) {
      CellAddress[static_cast<size_t>(k)] = static_cast<int16_t>(Mod(k + s, kTwoLineSpan));
      CellAddress[static_cast<size_t>(kLineCells + k)] =
          static_cast<int16_t>(0x40 + Mod(k + s, kTwoLineSpan));
    } else {
      CellAddress[static_cast<size_t>(k)] = static_cast<int16_t>(Mod(k + s, kOneLineSpan));
    }
  }
}

void TSimuLCD1602::RefreshDisplay() {
  // A shift by a whole line shows the same cells as no shift, so the shift is kept
  // within one line: 40 steps in two-line mode (80 in one-line mode) bring it back to 0.
  // Taking the remainder (rather than dropping an out-of-range shift to 0) keeps the
  // displayed part right when the shift grew while the display was off or the line mode
  // changed, and keeps the 16-bit field from ever overflowing.
  DisplayShift = static_cast<int16_t>(DisplayShift % (TwoLine ? kTwoLineSpan : kOneLineSpan));
  ComputeCellMapping();
  if (DisplayOn) {
    for (int cell = 0; cell < CellCount; ++cell) {
      const size_t i = static_cast<size_t>(cell);
      const uint8_t code = Ddram[static_cast<size_t>(CellAddress[i])];
      if (code != ShownCode[i]) {
        RenderCell(code, cell);
        ShownCode[i] = code;
      }
    }
    // The edge cells are drawn again: a cursor shifted out of the window leaves there.
    for (int first = 0; first < CellCount; first += kLineCells) {
      const int last = first + kLineCells - 1;
      RenderCell(static_cast<uint8_t>(ShownCode[static_cast<size_t>(first)]), first);
      RenderCell(static_cast<uint8_t>(ShownCode[static_cast<size_t>(last)]), last);
    }
    UpdateCursor();
  } else if (!Blanked) {
    for (int cell = 0; cell < CellCount; ++cell) Dots[static_cast<size_t>(cell)] = Glyph{};
    ShownCode.fill(kSpace);
    Blanked = 1;
  }
}

int TSimuLCD1602::FindShownCell(int address) const {
  for (int cell = 0; cell < CellCount; ++cell)
    if (CellAddress[static_cast<size_t>(cell)] == address) return cell;
  return -1;
}

void TSimuLCD1602::FillLine(int line, uint8_t dot) {
  for (int k = 0; k < kLineCells; ++k)
    for (auto& row : Dots[static_cast<size_t>(line * kLineCells + k)]) row.fill(dot);
}

void TSimuLCD1602::BlankLine(int line) {
  FillLine(line, 0);
  for (int k = 0; k < kLineCells; ++k)
    ShownCode[static_cast<size_t>(line * kLineCells + k)] = kSpace;
}

void TSimuLCD1602::SetCursorRow(uint8_t dot) {
  // A cell that is not shown (the bottom line in one-line mode) keeps its dots at 2.
  if (CursorCell < 0 || CursorCell >= CellCount) return;
  Dots[static_cast<size_t>(CursorCell)][kCursorRow].fill(dot);
}

void TSimuLCD1602::UpdateCursor() {
  CursorHidden = 1;
  if (!DisplayOn) {
    SetCursorRow(0);
    return;
  }
  // Remove the old cursor by drawing its cell again.
  if (CursorCell < CellCount && FindShownCell(CursorAddress) >= 0)
    RenderCell(Ddram[static_cast<size_t>(CellAddress[static_cast<size_t>(CursorCell)])],
               CursorCell);
  const int cell = FindShownCell(AddressCounter);
  if (cell >= 0) {
    CursorCell = static_cast<int16_t>(cell);
    CursorAddress = AddressCounter;
    CursorChar = ShownCode[static_cast<size_t>(cell)];
    CursorHidden = 0;
  }
  if (CursorOn && !CursorHidden) SetCursorRow(1);
}

void TSimuLCD1602::UpdateCursorVisibility() {
  CursorHidden = FindShownCell(AddressCounter) >= 0 ? 0 : 1;
}

void TSimuLCD1602::BlinkStep() {
  const bool cellShown = CursorCell >= 0 && CursorCell < CellCount;
  if (BlinkOn && DisplayOn && !CursorHidden && cellShown) {
    if (BlinkPhase == 1) {
      RenderCell(static_cast<uint8_t>(CursorChar), CursorCell);
      BlinkPhase = 0;
      BlinkArmed = 1;
      BlinkCountdown = kBlinkTicks;
      if (CursorOn) SetCursorRow(1);
      return;
    }
    RenderCell(kFullBlock, CursorCell);
    SetCursorRow(1);
    BlinkPhase = 1;
  } else if (BlinkPhase == 1 && cellShown && !CursorHidden) {
    // The block goes; a display that is off stays blank (it has no character to show).
    if (DisplayOn) {
      RenderCell(static_cast<uint8_t>(CursorChar), CursorCell);
      if (CursorOn) SetCursorRow(1);
    }
    BlinkPhase = 0;
  }
  BlinkArmed = 1;
  BlinkCountdown = kBlinkTicks;
}

}  // namespace ovel
