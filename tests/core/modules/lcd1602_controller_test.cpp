// The controller's instruction set and memory accesses, driven by direct calls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "modules/lcd1602.h"

namespace ovel {
namespace {

// The two function sets differ in bit 3 alone (0x08), which selects two lines; bit 4 (0x10)
// selects the 8-bit bus.
constexpr uint8_t kTwoLine8Bit = 0x38, kOneLine8Bit = 0x30;
constexpr uint8_t kDisplayOn = 0x0C, kDisplayOnCursor = 0x0E, kDisplayOff = 0x08;
constexpr uint8_t kEntryDecrement = 0x04, kEntryIncrement = 0x06, kEntryShiftOnWrite = 0x07;
constexpr uint8_t kClear = 0x01, kHome = 0x02;
constexpr uint8_t kShiftLeft = 0x18, kShiftRight = 0x1C, kCursorLeft = 0x10, kCursorRight = 0x14;

// Bit 7 marks a DDRAM address, so the argument must stay within 0x00-0x7F; 0x40 becomes 0xC0, the
// start of the second line.
uint8_t SetDdram(int a) {
  return static_cast<uint8_t>(0x80 | a);
}
// The argument must fit in six bits: 0x40 would vanish into the marker bit, and 0x80 would turn
// the byte into a DDRAM address.
uint8_t SetCgram(int a) {
  return static_cast<uint8_t>(0x40 | a);
}

// Reads the codes the cells show rather than DDRAM, so the result follows the display shift and
// turns to spaces while the display is off. The line must be 0 or 1, as there are 32 cells.
std::string Shown(const TSimuLCD1602& lcd, int line) {
  std::string s;
  for (int k = 0; k < 16; ++k)
    s += static_cast<char>(lcd.shownCode[static_cast<size_t>(line * 16 + k)]);
  return s;
}

// Each write steps the address counter by the current entry mode, so the text lands backwards in
// memory after kEntryDecrement.
void Text(TSimuLCD1602& lcd, const std::string& s) {
  for (char c : s) lcd.WriteData(static_cast<uint8_t>(c));
}

TEST(Lcd1602, PowerOnState) {
  TSimuLCD1602 lcd;
  for (uint8_t b : lcd.ddram) EXPECT_EQ(b, 0x20);
  for (uint8_t b : lcd.cgram) EXPECT_EQ(b, 0);
  EXPECT_EQ(lcd.ramSelect, TSimuLCD1602::Ram::DDRAM);
  EXPECT_EQ(lcd.addressCounter, 0);
  EXPECT_EQ(lcd.cellCount, 16);
  EXPECT_EQ(lcd.eightBit, 1);
  EXPECT_EQ(lcd.twoLine, 0);
  EXPECT_EQ(lcd.displayOn, 0);
  EXPECT_EQ(lcd.increment, 1);
  EXPECT_EQ(lcd.blanked, 1);
  EXPECT_EQ(lcd.cursorHidden, 0);  // address 0 is in cell 0
  EXPECT_EQ(lcd.blinkArmed, 1);
  EXPECT_EQ(lcd.blinkCountdown, 13);
  // The bottom cells have their addresses from 0x40 on even though the module starts in one-line
  // mode, where they show nothing.
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(lcd.cellAddress[static_cast<size_t>(k)], k);
    EXPECT_EQ(lcd.cellAddress[static_cast<size_t>(16 + k)], 0x40 + k);
  }
  for (int cell = 0; cell < 32; ++cell) {
    EXPECT_EQ(lcd.shownCode[static_cast<size_t>(cell)], 0x20);
    // A dot value of 2 means the cell is not in use, as opposed to 0 for an unlit dot. In one-line
    // mode cells 16-31 hold 2.
    for (const auto& row : lcd.dots[static_cast<size_t>(cell)])
      for (uint8_t d : row) EXPECT_EQ(d, cell < 16 ? 0 : 2) << cell;
  }
  // Characters 0-7 start blank; the rest come from the ROM.
  EXPECT_EQ(lcd.patterns[0], TSimuLCD1602::Glyph{});
  EXPECT_EQ(lcd.patterns['A'][0], (std::array<uint8_t, 5>{0, 1, 1, 1, 0}));
}

struct StepCase {
  const char* name;
  uint8_t functionSet;
  uint8_t entryMode;
  int start;
  int expectedNext;
};

// Two-line DDRAM has two runs of 40 addresses, 0x00-0x27 and 0x40-0x67, with a gap between them;
// one-line mode has a single run of 80, 0x00-0x4F. Stepping has to jump the gap in one mode and
// run through it in the other.
TEST(Lcd1602, AddressCounterWrapsInBothModes) {
  const StepCase cases[] = {
      {"two-line: past the first line into the second", kTwoLine8Bit, kEntryIncrement, 0x27, 0x40},
      {"two-line: past the second line to the start", kTwoLine8Bit, kEntryIncrement, 0x67, 0x00},
      {"two-line: back from the second line", kTwoLine8Bit, kEntryDecrement, 0x40, 0x27},
      {"two-line: back from the start", kTwoLine8Bit, kEntryDecrement, 0x00, 0x67},
      {"two-line: within a line", kTwoLine8Bit, kEntryIncrement, 0x10, 0x11},
      {"one-line: past the end", kOneLine8Bit, kEntryIncrement, 0x4F, 0x00},
      {"one-line: back from the start", kOneLine8Bit, kEntryDecrement, 0x00, 0x4F},
      {"one-line: 0x27 runs on to 0x28", kOneLine8Bit, kEntryIncrement, 0x27, 0x28},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSimuLCD1602 lcd;
    // The function set comes before the address because the line mode decides which addresses
    // exist: 0x67 is kept in two-line mode but is past the end in one-line mode.
    lcd.ExecuteInstruction(c.functionSet);
    lcd.ExecuteInstruction(c.entryMode);
    lcd.ExecuteInstruction(SetDdram(c.start));
    // Stops here if the start address was changed, since the checks below use it as an index and
    // depend on stepping from it.
    ASSERT_EQ(lcd.addressCounter, c.start);
    lcd.WriteData('x');
    EXPECT_EQ(lcd.ddram[static_cast<size_t>(c.start)], 'x');
    EXPECT_EQ(lcd.addressCounter, c.expectedNext);
    // Reading steps the same way.
    lcd.ExecuteInstruction(SetDdram(c.start));
    EXPECT_EQ(lcd.ReadData(), 'x');
    EXPECT_EQ(lcd.addressCounter, c.expectedNext);
  }
}

struct SetAddressCase {
  uint8_t functionSet;
  int requested;
  int expected;
};

// An address in the two-line gap goes to the start of the second line, 0x40; one past the last
// address of either mode goes to 0. So 0x28 gives 0x40, while 0x68, or 0x50 in one-line mode,
// gives 0x00.
TEST(Lcd1602, SetAddressKeepsToExistingAddresses) {
  const SetAddressCase cases[] = {
      {kTwoLine8Bit, 0x27, 0x27}, {kTwoLine8Bit, 0x28, 0x40}, {kTwoLine8Bit, 0x3F, 0x40},
      {kTwoLine8Bit, 0x67, 0x67}, {kTwoLine8Bit, 0x68, 0x00}, {kTwoLine8Bit, 0x7F, 0x00},
      {kOneLine8Bit, 0x30, 0x30}, {kOneLine8Bit, 0x4F, 0x4F}, {kOneLine8Bit, 0x50, 0x00},
  };
  for (const SetAddressCase& c : cases) {
    TSimuLCD1602 lcd;
    lcd.ExecuteInstruction(c.functionSet);
    lcd.ExecuteInstruction(SetDdram(c.requested));
    EXPECT_EQ(lcd.addressCounter, c.expected) << std::hex << c.requested;
    EXPECT_EQ(lcd.ramSelect, TSimuLCD1602::Ram::DDRAM);
  }
}

TEST(Lcd1602, CgramAddressWrapsWithinItsSixtyFourBytes) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(SetCgram(0x3F));
  EXPECT_EQ(lcd.ramSelect, TSimuLCD1602::Ram::CGRAM);
  // While CGRAM is selected the counter holds 0x40 plus the CGRAM address, so 0x3F is kept as 0x7F
  // and the next step wraps to 0x40, not to 0.
  EXPECT_EQ(lcd.addressCounter, 0x7F);
  lcd.WriteData(0x15);
  EXPECT_EQ(lcd.cgram[0x3F], 0x15);
  EXPECT_EQ(lcd.addressCounter, 0x40);
  // Changing the entry mode leaves CGRAM selected and the counter at 0x40, so the next write goes
  // to CGRAM byte 0 and then steps back to 0x7F.
  lcd.ExecuteInstruction(kEntryDecrement);
  lcd.WriteData(0x0A);
  EXPECT_EQ(lcd.cgram[0], 0x0A);
  EXPECT_EQ(lcd.addressCounter, 0x7F);
  // Reads come back in full and step the same way.
  lcd.ExecuteInstruction(kEntryIncrement);
  lcd.ExecuteInstruction(SetCgram(0x3F));
  EXPECT_EQ(lcd.ReadData(), 0x15);
  // The first read wrapped the counter from 0x7F to 0x40, so this one returns byte 0 and leaves
  // 0x41.
  EXPECT_EQ(lcd.ReadData(), 0x0A);
  EXPECT_EQ(lcd.addressCounter, 0x41);
}

TEST(Lcd1602, AddressReadBackNeverReportsBusy) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(SetDdram(0x67));
  EXPECT_EQ(lcd.ReadAddress(), 0x67);
  lcd.ExecuteInstruction(kClear);
  EXPECT_EQ(lcd.ReadAddress(), 0x00);
  lcd.ExecuteInstruction(SetCgram(0x25));
  // The 0x40 that the counter adds for CGRAM is not reported: the counter holds 0x65 here, yet the
  // address reads back as 0x25.
  EXPECT_EQ(lcd.ReadAddress(), 0x25);
  // Values 0 to 199 reach every kind of instruction, up to DDRAM addresses 0x00-0x47. The state
  // carries over from one to the next, so the address is read back in many mixed modes.
  for (int i = 0; i < 200; ++i) {
    lcd.ExecuteInstruction(static_cast<uint8_t>(i));
    EXPECT_EQ(lcd.ReadAddress() & 0x80, 0) << i;
  }
}

TEST(Lcd1602, ZeroByteDoesNothingAndEntryModeSetsDirectionAndShift) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  nlohmann::json before, after;
  // Comparing whole state dumps catches a change in any dumped field, not just in the few a test
  // would name.
  lcd.DumpState(before);
  lcd.ExecuteInstruction(0x00);
  lcd.DumpState(after);
  EXPECT_EQ(before, after);
  lcd.ExecuteInstruction(kEntryShiftOnWrite);
  EXPECT_EQ(lcd.increment, 1);
  EXPECT_EQ(lcd.shiftOnWrite, 1);
  lcd.ExecuteInstruction(kEntryDecrement);
  EXPECT_EQ(lcd.increment, -1);
  EXPECT_EQ(lcd.shiftOnWrite, 0);
}

TEST(Lcd1602, FunctionSetBits) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(0x2C);  // 4-bit, two lines, large font bit
  EXPECT_EQ(lcd.eightBit, 0);
  EXPECT_EQ(lcd.twoLine, 1);
  EXPECT_EQ(lcd.cellCount, 32);
  EXPECT_EQ(lcd.largeFont, 1);
  // Cell 20 is on the bottom line: two-line mode brings it into use with unlit dots, as the
  // display is still off, and one-line mode marks it unused again.
  for (const auto& row : lcd.dots[20])
    for (uint8_t d : row) EXPECT_EQ(d, 0);
  lcd.ExecuteInstruction(0x30);  // 8-bit, one line
  EXPECT_EQ(lcd.eightBit, 1);
  EXPECT_EQ(lcd.twoLine, 0);
  EXPECT_EQ(lcd.cellCount, 16);
  EXPECT_EQ(lcd.largeFont, 0);
  for (const auto& row : lcd.dots[20])
    for (uint8_t d : row) EXPECT_EQ(d, 2);
}

TEST(Lcd1602, DataSentBeforeDisplayOnShowsWithTheCurrentShift) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  // Seventeen characters fill addresses 0x00-0x10, one more than the line shows. The shift by one
  // drops 'A' and brings in 'Q' from address 0x10.
  Text(lcd, "ABCDEFGHIJKLMNOPQ");
  lcd.ExecuteInstruction(kShiftLeft);
  EXPECT_EQ(Shown(lcd, 0), std::string(16, ' '));  // still off
  lcd.ExecuteInstruction(kDisplayOn);
  EXPECT_EQ(Shown(lcd, 0), "BCDEFGHIJKLMNOPQ");
  EXPECT_EQ(lcd.dots[0], lcd.patterns['B']);
}

TEST(Lcd1602, ShiftByAWholeLineComesBackToZero) {
  struct Case {
    uint8_t functionSet;
    int steps;
  };
  // The step counts are the line lengths: a two-line shift repeats after 40 addresses, a one-line
  // shift after 80.
  for (const Case& c : {Case{kTwoLine8Bit, 40}, Case{kOneLine8Bit, 80}}) {
    for (uint8_t shift : {kShiftLeft, kShiftRight}) {
      TSimuLCD1602 lcd;
      lcd.ExecuteInstruction(c.functionSet);
      lcd.ExecuteInstruction(kDisplayOn);
      Text(lcd, "0123456789abcdef");
      // Runs one step short of a full turn, so that a shift returning to zero too early fails here
      // and the last step is checked by itself.
      for (int i = 1; i < c.steps; ++i) {
        lcd.ExecuteInstruction(shift);
        ASSERT_NE(lcd.displayShift, 0) << i;
      }
      lcd.ExecuteInstruction(shift);
      EXPECT_EQ(lcd.displayShift, 0);
      EXPECT_EQ(Shown(lcd, 0), "0123456789abcdef");
      for (int k = 0; k < 16; ++k) EXPECT_EQ(lcd.cellAddress[static_cast<size_t>(k)], k);
    }
  }
}

TEST(Lcd1602, ShiftMapsCellsToAddresses) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(kDisplayOn);
  lcd.ExecuteInstruction(kShiftLeft);  // content moves left: cell 0 shows address 1
  // The shift is the address offset of cell 0: left adds one, right takes one away. The two right
  // shifts below take cell 0 from address 1 to 0 and then round to 0x27, and each line wraps
  // within its own 40 addresses.
  EXPECT_EQ(lcd.displayShift, 1);
  EXPECT_EQ(lcd.cellAddress[0], 1);
  EXPECT_EQ(lcd.cellAddress[16], 0x41);
  lcd.ExecuteInstruction(kShiftRight);
  lcd.ExecuteInstruction(kShiftRight);  // cell 0 shows the last address of the line
  EXPECT_EQ(lcd.cellAddress[0], 0x27);
  EXPECT_EQ(lcd.cellAddress[16], 0x67);

  TSimuLCD1602 one;
  one.ExecuteInstruction(kOneLine8Bit);
  one.ExecuteInstruction(kDisplayOn);
  one.ExecuteInstruction(kShiftRight);
  EXPECT_EQ(one.cellAddress[0], 0x4F);
  EXPECT_EQ(one.cellAddress[1], 0x00);
  EXPECT_EQ(one.cellAddress[16], 0x40);  // the bottom cells keep their addresses
}

TEST(Lcd1602, ShiftOnWriteMovesTheDisplayNotReads) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(kDisplayOn);
  lcd.ExecuteInstruction(kEntryShiftOnWrite);
  Text(lcd, "AB");
  // With the counter incrementing, each write also moves the display one step left. The read below
  // steps the address from 0 to 1 and leaves the shift at 2.
  EXPECT_EQ(lcd.displayShift, 2);
  lcd.ExecuteInstruction(SetDdram(0));
  EXPECT_EQ(lcd.ReadData(), 'A');
  EXPECT_EQ(lcd.displayShift, 2);
  EXPECT_EQ(lcd.addressCounter, 1);
}

TEST(Lcd1602, OneLineModeCoversEightyAddressesAndHidesTheBottomLine) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kOneLine8Bit);
  lcd.ExecuteInstruction(kDisplayOn);
  // Each address holds its own number modulo 10, so 0x4F (79) holds '9' and 0x28 (40) holds '0'.
  // The 80th write wraps the counter to 0.
  for (int i = 0; i < 80; ++i) lcd.WriteData(static_cast<uint8_t>('0' + i % 10));
  EXPECT_EQ(lcd.addressCounter, 0);
  EXPECT_EQ(lcd.ddram[0x4F], '9');
  EXPECT_EQ(lcd.ddram[0x28], '0');
  for (int i = 0; i < 40; ++i) lcd.ExecuteInstruction(kShiftLeft);
  // The text repeats every ten addresses and would look the same unshifted, so this address is
  // what proves the 40 shifts took place.
  EXPECT_EQ(lcd.cellAddress[0], 40);
  EXPECT_EQ(Shown(lcd, 0), "0123456789012345");
  for (int cell = 16; cell < 32; ++cell)
    for (const auto& row : lcd.dots[static_cast<size_t>(cell)])
      for (uint8_t d : row) EXPECT_EQ(d, 2);
}

TEST(Lcd1602, ClearAndReturnHome) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(kDisplayOn);
  lcd.ExecuteInstruction(kEntryDecrement);
  lcd.ExecuteInstruction(SetDdram(5));
  // With the counter decrementing, 'X' goes to address 5 and 'Y' to address 4.
  Text(lcd, "XY");
  lcd.ExecuteInstruction(kShiftLeft);
  lcd.ExecuteInstruction(kHome);
  EXPECT_EQ(lcd.displayShift, 0);
  EXPECT_EQ(lcd.addressCounter, 0);
  EXPECT_EQ(lcd.increment, -1);  // home keeps the entry mode
  EXPECT_EQ(lcd.ddram[5], 'X');
  // Sets up a shift and a CGRAM address for the clear to undo. The order matters: a display shift
  // after the CGRAM address would already select DDRAM.
  lcd.ExecuteInstruction(kShiftLeft);
  lcd.ExecuteInstruction(SetCgram(3));
  lcd.ExecuteInstruction(kClear);
  for (uint8_t b : lcd.ddram) EXPECT_EQ(b, 0x20);
  EXPECT_EQ(lcd.addressCounter, 0);
  EXPECT_EQ(lcd.increment, 1);
  EXPECT_EQ(lcd.displayShift, 0);  // clearing also undoes the shift
  EXPECT_EQ(lcd.ramSelect, TSimuLCD1602::Ram::DDRAM);
  EXPECT_EQ(Shown(lcd, 0), std::string(16, ' '));
}

TEST(Lcd1602, CursorMoveInstructionStepsTheAddress) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(SetDdram(0x27));
  lcd.ExecuteInstruction(kCursorRight);
  EXPECT_EQ(lcd.addressCounter, 0x40);
  lcd.ExecuteInstruction(kCursorLeft);
  EXPECT_EQ(lcd.addressCounter, 0x27);
  EXPECT_EQ(lcd.displayShift, 0);
  // From CGRAM the move selects DDRAM again.
  lcd.ExecuteInstruction(SetCgram(0));
  // CGRAM address 0 leaves 0x40 in the counter, and the move steps it as a DDRAM address, back
  // over the gap to 0x27.
  lcd.ExecuteInstruction(kCursorLeft);
  EXPECT_EQ(lcd.ramSelect, TSimuLCD1602::Ram::DDRAM);
  EXPECT_EQ(lcd.addressCounter, 0x27);
}

// After a CGRAM address the counter holds 0x40 + that address; a display shift selects
// DDRAM without setting an address, and data must still land inside DDRAM.
TEST(Lcd1602, DisplayShiftAfterCgramKeepsDataAccessesInsideDdram) {
  for (uint8_t functionSet : {kTwoLine8Bit, kOneLine8Bit}) {
    TSimuLCD1602 lcd;
    lcd.ExecuteInstruction(functionSet);
    lcd.ExecuteInstruction(kDisplayOn);
    // Leaves 0x7F in the counter, which is beyond the 104 bytes of DDRAM in either mode; used
    // unchanged as an index after the shift, it would reach outside the array.
    lcd.ExecuteInstruction(SetCgram(0x3F));
    lcd.ExecuteInstruction(kShiftLeft);
    EXPECT_EQ(lcd.ramSelect, TSimuLCD1602::Ram::DDRAM);
    EXPECT_LT(lcd.addressCounter, TSimuLCD1602::kDdramSize);
    lcd.WriteData('Z');
    lcd.ReadData();
    EXPECT_LT(lcd.addressCounter, TSimuLCD1602::kDdramSize);
  }
  // A counter that is a DDRAM address in this mode stays as it is.
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(SetCgram(0x05));
  lcd.ExecuteInstruction(kShiftLeft);
  // CGRAM address 5 is held as 0x45, which is also a valid address on the second line, so the
  // shift has nothing to correct.
  EXPECT_EQ(lcd.addressCounter, 0x45);
  lcd.WriteData('Q');
  EXPECT_EQ(lcd.ddram[0x45], 'Q');
}

TEST(Lcd1602, CgramCharacterChangesEveryCellShowingItAtOnce) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(kDisplayOn);
  lcd.WriteData(2);
  lcd.WriteData(10);  // code 2 + 8 does not follow character 2
  // Address 0x45 is the sixth place on the second line, cell 21, so character 2 is now on both
  // lines.
  lcd.ExecuteInstruction(SetDdram(0x45));
  lcd.WriteData(2);
  // Each character takes eight CGRAM bytes, so character 2 starts at byte 16. Writing its rows
  // must redraw the cells that already show it, with no new DDRAM write.
  lcd.ExecuteInstruction(SetCgram(2 * 8));
  const uint8_t rows[8] = {0x1F, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x1F, 0x00};
  for (uint8_t r : rows) lcd.WriteData(static_cast<uint8_t>(0xE0 | r));  // high bits ignored
  const TSimuLCD1602::Glyph expected = {{{1, 1, 1, 1, 1},
                                         {1, 0, 0, 0, 1},
                                         {0, 1, 0, 1, 0},
                                         {0, 0, 1, 0, 0},
                                         {0, 1, 0, 1, 0},
                                         {1, 0, 0, 0, 1},
                                         {1, 1, 1, 1, 1},
                                         {0, 0, 0, 0, 0}}};
  EXPECT_EQ(lcd.patterns[2], expected);
  EXPECT_EQ(lcd.dots[0], expected);
  EXPECT_EQ(lcd.dots[21], expected);
  EXPECT_EQ(lcd.dots[1], TSimuLCD1602::Glyph{});
  EXPECT_EQ(lcd.cgram[16], 0xFF);  // all eight bits are kept in CGRAM
}

TEST(Lcd1602, DisplayOffBlanksAndOnRestores) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(kDisplayOn);
  Text(lcd, "Hi");
  lcd.ExecuteInstruction(kDisplayOff);
  EXPECT_EQ(Shown(lcd, 0), std::string(16, ' '));
  EXPECT_EQ(lcd.dots[0], TSimuLCD1602::Glyph{});
  // The write still reaches DDRAM at address 2 while the display is off; the cell stays blank
  // until the display is switched on again.
  Text(lcd, "!");
  EXPECT_EQ(lcd.dots[2], TSimuLCD1602::Glyph{});
  lcd.ExecuteInstruction(kDisplayOn);
  EXPECT_EQ(Shown(lcd, 0), "Hi!             ");
}

// Sending function set again (as initialisation loops do) blanks the bottom line;
// its characters must come back rather than stay blank.
TEST(Lcd1602, RepeatedFunctionSetKeepsTheBottomLineShown) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kTwoLine8Bit);
  lcd.ExecuteInstruction(kDisplayOn);
  lcd.ExecuteInstruction(SetDdram(0x40));
  Text(lcd, "low");
  lcd.ExecuteInstruction(kTwoLine8Bit);
  EXPECT_EQ(Shown(lcd, 1), "low             ");
  EXPECT_EQ(lcd.dots[16], lcd.patterns['l']);
  // Going through one-line mode takes the bottom cells out of use but keeps DDRAM, so 'o' at
  // address 0x41 must return to cell 17.
  lcd.ExecuteInstruction(kOneLine8Bit);
  lcd.ExecuteInstruction(kTwoLine8Bit);
  EXPECT_EQ(lcd.dots[17], lcd.patterns['o']);
}

TEST(Lcd1602, StateDumpListsDotsRowByRow) {
  TSimuLCD1602 lcd;
  lcd.ExecuteInstruction(kOneLine8Bit);
  lcd.ExecuteInstruction(kDisplayOnCursor);
  lcd.WriteData('A');
  nlohmann::json j;
  lcd.DumpState(j);
  ASSERT_EQ(j["dots"].size(), 32u);
  // 'A' row by row, five dots a row, the cursor row empty; the cursor underlines cell 1.
  EXPECT_EQ(j["dots"][0], "0111010001100011000111111100011000100000");
  // Each string holds 8 rows of 5 dots, so the last five characters are row 7, where the cursor
  // underline lies.
  EXPECT_EQ(j["dots"][1], "0000000000000000000000000000000000011111");
  EXPECT_EQ(j["dots"][16], std::string(40, '2'));
  EXPECT_EQ(j["shownCodes"][0], 'A');
  EXPECT_EQ(j["cellAddress"][16], 0x40);
  // DDRAM is stored up to 0x67 with the two-line gap included, which gives 0x68 or 104 entries in
  // either mode.
  EXPECT_EQ(j["ddram"].size(), 104u);
  EXPECT_EQ(j["cgram"].size(), 64u);
  EXPECT_EQ(j["addressCounter"], 1);
  EXPECT_EQ(j["displayOn"], 1);
  EXPECT_EQ(j["cursorOn"], 1);
  EXPECT_EQ(j["twoLine"], 0);
}

}  // namespace
}  // namespace ovel
