// The LCD controller's instruction set and its memory accesses (DDRAM, CGRAM, the
// address counter).
#include "modules/lcd1602.h"

namespace ovel {

namespace {
constexpr int kLine2 = 0x40;        // first address of the second line
constexpr int kLine1End = 0x27;     // last address of the first line in two-line mode
constexpr int kLine2End = 0x67;     // last address of the second line
constexpr int kOneLineSize = 0x50;  // one-line mode covers 0x00-0x4F
constexpr int kCgramBase = 0x40;    // the address counter holds 0x40 + CGRAM address
}  // namespace

void TSimuLCD1602::ExecuteInstruction(uint8_t byte) {
  auto bit = [byte](int i) -> int16_t { return (byte >> i) & 1; };
  if (byte & 0x80) {  // set DDRAM address
    SetAddress(byte & 0x7F);
    ramSelect = Ram::DDRAM;
  } else if (byte & 0x40) {  // set CGRAM address
    addressCounter = static_cast<int16_t>((byte & 0x3F) | kCgramBase);
    UpdateCursor();
    ramSelect = Ram::CGRAM;
  } else if (byte & 0x20) {  // function set
    eightBit = bit(4);
    if (bit(3)) {
      twoLine = 1;
      cellCount = kCells;
      // The bottom line starts blank, its codes with it, so that the refresh draws every
      // character there (codes left from an earlier two-line spell would keep cells blank).
      BlankLine(1);
      RefreshDisplay();
    } else {
      twoLine = 0;
      cellCount = kLineCells;
      RefreshDisplay();
      FillLine(1, 2);
    }
    largeFont = bit(2);
  } else if (byte & 0x10) {  // cursor or display shift
    shiftDirection = bit(2) ? 1 : -1;
    if (!bit(3)) {
      ramSelect = Ram::DDRAM;
      StepDdramAddress(shiftDirection);
    } else {
      displayShift = static_cast<int16_t>(displayShift - shiftDirection);
      // Coming from CGRAM the counter still holds 0x40 + a CGRAM address, which is no
      // DDRAM address in every mode (0x68-0x7F lie beyond DDRAM): bring it into range
      // before data accesses use it as one.
      if (ramSelect == Ram::CGRAM)
        addressCounter = static_cast<int16_t>(ValidDdramAddress(addressCounter));
      ramSelect = Ram::DDRAM;
    }
    RefreshDisplay();
  } else if (byte & 0x08) {  // display on/off control
    displayOn = bit(2);
    if (displayOn) blanked = 0;
    RefreshDisplay();
    cursorOn = bit(1);
    UpdateCursor();
    blinkOn = bit(0);
  } else if (byte & 0x04) {  // entry mode set
    increment = bit(1) ? 1 : -1;
    shiftOnWrite = bit(0);
  } else if (byte & 0x02) {  // return home
    displayShift = 0;
    SetAddress(0);
    ramSelect = Ram::DDRAM;
    RefreshDisplay();
  } else if (byte & 0x01) {  // clear display
    ddram.fill(kSpace);
    increment = 1;
    // As on the HD44780, clearing also returns a shifted display to its home position,
    // so the cursor lands at the left edge.
    displayShift = 0;
    SetAddress(0);
    ramSelect = Ram::DDRAM;
    RefreshDisplay();
  }
}

int TSimuLCD1602::ValidDdramAddress(int address) const {
  if (twoLine) {
    if (address > kLine1End && address < kLine2) return kLine2;
    if (address > kLine2End) return 0;
  } else if (address >= kOneLineSize) {
    return 0;
  }
  return address;
}

void TSimuLCD1602::SetAddress(int address) {
  addressCounter = static_cast<int16_t>(ValidDdramAddress(address));
  UpdateCursor();
}

void TSimuLCD1602::StepDdramAddress(int delta) {
  int a = addressCounter + delta;
  if (twoLine) {
    if (a < 0) {
      a = kLine2End;
    } else if (a > kLine1End && a < kLine2) {
      // Backwards out of the second line, or forwards out of the first.
      a = a > 0x33 ? kLine1End : kLine2;
    } else if (a > kLine2End) {
      a = 0;
    }
  } else {
    if (a < 0) a = kOneLineSize - 1;
    a %= kOneLineSize;
  }
  addressCounter = static_cast<int16_t>(a);
}

void TSimuLCD1602::StepCgramAddress(int delta) {
  int a = addressCounter + delta;
  if (a < kCgramBase) a = kCgramBase + kCgramSize - 1;
  if (a >= kCgramBase + kCgramSize) a = kCgramBase;
  addressCounter = static_cast<int16_t>(a);
}

void TSimuLCD1602::WriteData(uint8_t byte) {
  if (ramSelect == Ram::DDRAM) {
    ddram[static_cast<size_t>(addressCounter)] = byte;
    if (shiftOnWrite) displayShift = static_cast<int16_t>(displayShift + increment);
    StepDdramAddress(increment);
    RefreshDisplay();
    return;
  }
  const int g = addressCounter & 0x3F;
  cgram[static_cast<size_t>(g)] = byte;
  Glyph& glyph = patterns[static_cast<size_t>(g / kRows)];
  for (int c = 0; c < kColumns; ++c)
    glyph[static_cast<size_t>(g % kRows)][static_cast<size_t>(c)] =
        (byte >> (kColumns - 1 - c)) & 1;
  StepCgramAddress(increment);
  if (displayOn) {
    // Every cell showing the changed user character follows at once.
    for (int cell = 0; cell < cellCount; ++cell)
      if (shownCode[static_cast<size_t>(cell)] < 8)
        RenderCell(static_cast<uint8_t>(shownCode[static_cast<size_t>(cell)]), cell);
    UpdateCursor();
  }
}

uint8_t TSimuLCD1602::ReadData() {
  if (ramSelect == Ram::CGRAM) {
    const uint8_t v = cgram[static_cast<size_t>(addressCounter & 0x3F)];
    StepCgramAddress(increment);
    return v;
  }
  const uint8_t v = ddram[static_cast<size_t>(addressCounter)];
  StepDdramAddress(increment);
  RefreshDisplay();
  return v;
}

uint8_t TSimuLCD1602::ReadAddress() const {
  // Bit 7 is the busy flag, which is never set.
  return static_cast<uint8_t>(addressCounter & (ramSelect == Ram::DDRAM ? 0x7F : 0x3F));
}

}  // namespace ovel
