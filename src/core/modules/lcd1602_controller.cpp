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
    RamSelect = Ram::DDRAM;
  } else if (byte & 0x40) {  // set CGRAM address
    AddressCounter = static_cast<int16_t>((byte & 0x3F) | kCgramBase);
    UpdateCursor();
    RamSelect = Ram::CGRAM;
  } else if (byte & 0x20) {  // function set
    EightBit = bit(4);
    if (bit(3)) {
      TwoLine = 1;
      CellCount = kCells;
      // The bottom line starts blank, its codes with it, so that the refresh draws every
      // character there (codes left from an earlier two-line spell would keep cells blank).
      BlankLine(1);
      RefreshDisplay();
    } else {
      TwoLine = 0;
      CellCount = kLineCells;
      RefreshDisplay();
      FillLine(1, 2);
    }
    LargeFont = bit(2);
  } else if (byte & 0x10) {  // cursor or display shift
    ShiftDirection = bit(2) ? 1 : -1;
    if (!bit(3)) {
      RamSelect = Ram::DDRAM;
      StepDdramAddress(ShiftDirection);
    } else {
      DisplayShift = static_cast<int16_t>(DisplayShift - ShiftDirection);
      // Coming from CGRAM the counter still holds 0x40 + a CGRAM address, which is no
      // DDRAM address in every mode (0x68-0x7F lie beyond DDRAM): bring it into range
      // before data accesses use it as one.
      if (RamSelect == Ram::CGRAM)
        AddressCounter = static_cast<int16_t>(ValidDdramAddress(AddressCounter));
      RamSelect = Ram::DDRAM;
    }
    RefreshDisplay();
  } else if (byte & 0x08) {  // display on/off control
    DisplayOn = bit(2);
    if (DisplayOn) Blanked = 0;
    RefreshDisplay();
    CursorOn = bit(1);
    UpdateCursor();
    BlinkOn = bit(0);
  } else if (byte & 0x04) {  // entry mode set
    Increment = bit(1) ? 1 : -1;
    ShiftOnWrite = bit(0);
  } else if (byte & 0x02) {  // return home
    DisplayShift = 0;
    SetAddress(0);
    RamSelect = Ram::DDRAM;
    RefreshDisplay();
  } else if (byte & 0x01) {  // clear display
    Ddram.fill(kSpace);
    Increment = 1;
    // As on the HD44780, clearing also returns a shifted display to its home position,
    // so the cursor lands at the left edge.
    DisplayShift = 0;
    SetAddress(0);
    RamSelect = Ram::DDRAM;
    RefreshDisplay();
  }
}

int TSimuLCD1602::ValidDdramAddress(int address) const {
  if (TwoLine) {
    if (address > kLine1End && address < kLine2) return kLine2;
    if (address > kLine2End) return 0;
  } else if (address >= kOneLineSize) {
    return 0;
  }
  return address;
}

void TSimuLCD1602::SetAddress(int address) {
  AddressCounter = static_cast<int16_t>(ValidDdramAddress(address));
  UpdateCursor();
}

void TSimuLCD1602::StepDdramAddress(int delta) {
  int a = AddressCounter + delta;
  if (TwoLine) {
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
  AddressCounter = static_cast<int16_t>(a);
}

void TSimuLCD1602::StepCgramAddress(int delta) {
  int a = AddressCounter + delta;
  if (a < kCgramBase) a = kCgramBase + kCgramSize - 1;
  if (a >= kCgramBase + kCgramSize) a = kCgramBase;
  AddressCounter = static_cast<int16_t>(a);
}

void TSimuLCD1602::WriteData(uint8_t byte) {
  if (RamSelect == Ram::DDRAM) {
    Ddram[static_cast<size_t>(AddressCounter)] = byte;
    if (ShiftOnWrite) DisplayShift = static_cast<int16_t>(DisplayShift + Increment);
    StepDdramAddress(Increment);
    RefreshDisplay();
    return;
  }
  const int g = AddressCounter & 0x3F;
  Cgram[static_cast<size_t>(g)] = byte;
  Glyph& glyph = Patterns[static_cast<size_t>(g / kRows)];
  for (int c = 0; c < kColumns; ++c)
    glyph[static_cast<size_t>(g % kRows)][static_cast<size_t>(c)] =
        (byte >> (kColumns - 1 - c)) & 1;
  StepCgramAddress(Increment);
  if (DisplayOn) {
    // Every cell showing the changed user character follows at once.
    for (int cell = 0; cell < CellCount; ++cell)
      if (ShownCode[static_cast<size_t>(cell)] < 8)
        RenderCell(static_cast<uint8_t>(ShownCode[static_cast<size_t>(cell)]), cell);
    UpdateCursor();
  }
}

uint8_t TSimuLCD1602::ReadData() {
  if (RamSelect == Ram::CGRAM) {
    const uint8_t v = Cgram[static_cast<size_t>(AddressCounter & 0x3F)];
    StepCgramAddress(Increment);
    return v;
  }
  const uint8_t v = Ddram[static_cast<size_t>(AddressCounter)];
  StepDdramAddress(Increment);
  RefreshDisplay();
  return v;
}

uint8_t TSimuLCD1602::ReadAddress() const {
  // Bit 7 is the busy flag, which is never set.
  return static_cast<uint8_t>(AddressCounter & (RamSelect == Ram::DDRAM ? 0x7F : 0x3F));
}

}  // namespace ovel
