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
  dots[static_cast<size_t>(cell)] = patterns[code];
}

void TSimuLCD1602::ComputeCellMapping() {
  const int s = displayShift;
  for (int k = 0; k < kLineCells; ++k) {
    if (twoLine) {
      cellAddress[static_cast<size_t>(k)] = static_cast<int16_t>(Mod(k + s, kTwoLineSpan));
      cellAddress[static_cast<size_t>(kLineCells + k)] =
          static_cast<int16_t>(0x40 + Mod(k + s, kTwoLineSpan));
    } else {
      cellAddress[static_cast<size_t>(k)] = static_cast<int16_t>(Mod(k + s, kOneLineSpan));
    }
  }
}

void TSimuLCD1602::RefreshDisplay() {
  // A shift by a whole line shows the same cells as no shift, so the shift is kept
  // within one line: 40 steps in two-line mode (80 in one-line mode) bring it back to 0.
  // Taking the remainder (rather than dropping an out-of-range shift to 0) keeps the
  // displayed part right when the shift grew while the display was off or the line mode
  // changed, and keeps the 16-bit field from ever overflowing.
  displayShift = static_cast<int16_t>(displayShift % (twoLine ? kTwoLineSpan : kOneLineSpan));
  ComputeCellMapping();
  if (displayOn) {
    for (int cell = 0; cell < cellCount; ++cell) {
      const size_t i = static_cast<size_t>(cell);
      const uint8_t code = ddram[static_cast<size_t>(cellAddress[i])];
      if (code != shownCode[i]) {
        RenderCell(code, cell);
        shownCode[i] = code;
      }
    }
    // The edge cells are drawn again: a cursor shifted out of the window leaves there.
    for (int first = 0; first < cellCount; first += kLineCells) {
      const int last = first + kLineCells - 1;
      RenderCell(static_cast<uint8_t>(shownCode[static_cast<size_t>(first)]), first);
      RenderCell(static_cast<uint8_t>(shownCode[static_cast<size_t>(last)]), last);
    }
    UpdateCursor();
  } else if (!blanked) {
    for (int cell = 0; cell < cellCount; ++cell) dots[static_cast<size_t>(cell)] = Glyph{};
    shownCode.fill(kSpace);
    blanked = 1;
  }
}

int TSimuLCD1602::FindShownCell(int address) const {
  for (int cell = 0; cell < cellCount; ++cell)
    if (cellAddress[static_cast<size_t>(cell)] == address) return cell;
  return -1;
}

void TSimuLCD1602::FillLine(int line, uint8_t dot) {
  for (int k = 0; k < kLineCells; ++k)
    for (auto& row : dots[static_cast<size_t>(line * kLineCells + k)]) row.fill(dot);
}

void TSimuLCD1602::BlankLine(int line) {
  FillLine(line, 0);
  for (int k = 0; k < kLineCells; ++k)
    shownCode[static_cast<size_t>(line * kLineCells + k)] = kSpace;
}

void TSimuLCD1602::SetCursorRow(uint8_t dot) {
  // A cell that is not shown (the bottom line in one-line mode) keeps its dots at 2.
  if (cursorCell < 0 || cursorCell >= cellCount) return;
  dots[static_cast<size_t>(cursorCell)][kCursorRow].fill(dot);
}

void TSimuLCD1602::UpdateCursor() {
  cursorHidden = 1;
  if (!displayOn) {
    SetCursorRow(0);
    return;
  }
  // Remove the old cursor by drawing its cell again.
  if (cursorCell < cellCount && FindShownCell(cursorAddress) >= 0)
    RenderCell(ddram[static_cast<size_t>(cellAddress[static_cast<size_t>(cursorCell)])],
               cursorCell);
  const int cell = FindShownCell(addressCounter);
  if (cell >= 0) {
    cursorCell = static_cast<int16_t>(cell);
    cursorAddress = addressCounter;
    cursorChar = shownCode[static_cast<size_t>(cell)];
    cursorHidden = 0;
  }
  if (cursorOn && !cursorHidden) SetCursorRow(1);
}

void TSimuLCD1602::UpdateCursorVisibility() {
  cursorHidden = FindShownCell(addressCounter) >= 0 ? 0 : 1;
}

void TSimuLCD1602::BlinkStep() {
  const bool cellShown = cursorCell >= 0 && cursorCell < cellCount;
  if (blinkOn && displayOn && !cursorHidden && cellShown) {
    if (blinkPhase == 1) {
      RenderCell(static_cast<uint8_t>(cursorChar), cursorCell);
      blinkPhase = 0;
      blinkArmed = 1;
      blinkCountdown = kBlinkTicks;
      if (cursorOn) SetCursorRow(1);
      return;
    }
    RenderCell(kFullBlock, cursorCell);
    SetCursorRow(1);
    blinkPhase = 1;
  } else if (blinkPhase == 1 && cellShown && !cursorHidden) {
    // The block goes; a display that is off stays blank (it has no character to show).
    if (displayOn) {
      RenderCell(static_cast<uint8_t>(cursorChar), cursorCell);
      if (cursorOn) SetCursorRow(1);
    }
    blinkPhase = 0;
  }
  blinkArmed = 1;
  blinkCountdown = kBlinkTicks;
}

}  // namespace ovel
