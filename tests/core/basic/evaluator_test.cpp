/*
 * Evaluates expressions of the BASIC dialect directly, without running a program, and checks the
 * 16-bit result, the cursor position and the side effects on pins. Eval prepares the source first,
 * while EvalPrepared takes text already in prepared form. Both load the shared buffer and hand
 * over to EvalBuffer, which builds an evaluator over the fixture's variables, clock, seed and
 * microcontroller. Pin kinds changed by one evaluation therefore remain for the next unless a test
 * sets them again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "basic/evaluator.h"
#include "basic/line_table.h"
#include "basic/sine_table.h"
#include "circuit/input_devices.h"
#include "core/basic/program_fixture.h"

namespace ovel::testing {
namespace {

class EvaluatorTest : public ProgramTest {
 protected:
  // Evaluates `source` as written in a program (it is prepared first).
  int16_t Eval(std::string_view source) { return EvalPrepared(PrepareStatement(source)); }
  int16_t EvalPrepared(std::string_view prepared, size_t* cursor = nullptr) {
    buffer.Load(prepared);
    return EvalBuffer(0, cursor);
  }
  // Starts at any offset of the text already in the buffer and, if asked, reports where evaluation
  // stopped. It does not load the buffer, which lets a test split the text with Terminate first.
  // Changes to pin kinds can be seen on return, without a tick.
  int16_t EvalBuffer(size_t from, size_t* cursor = nullptr) {
    McuPins pins(&mcu, circuit().nets(), sim.pending());
    EvalEnv env{vars, pins, clockSource, seedSource, random};
    Evaluator e(buffer, env);
    e.SetCursor(from);
    const int16_t v = e.Evaluate();
    if (cursor) *cursor = e.cursor();
    return v;
  }

  StatementBuffer buffer;
  std::array<int16_t, 26> vars{};
  // Both sources read the fixture's fields when called, so a test can change clockTime or seed
  // between evaluations.
  LocalTimeSource clockSource = [this] { return clockTime; };
  SeedSource seedSource = [this] { return seed; };
  ProgramRandom random;
};

struct ExprCase {
  const char* source;
  int value;
};

// Operators of equal rank group from the right: 10-2-3 is 10-(2-3) = 11, and 20/2*5 is 20/(2*5) =
// 2. Results keep the low 16 bits as a signed number: 300*300 = 90000 - 65536 = 24464. Dividing by
// zero gives 0, and a true comparison gives -1.
TEST_F(EvaluatorTest, OperatorsGroupFromTheRightAndWrapTo16Bits) {
  // AND and OR bind tighter than *: 2*3 OR 4 is 2*(3 OR 4) = 14, and 6 AND 3*2 is (6 AND 3)*2 = 4.
  // The comparison < binds tighter than =, so 1<2=2>1 compares -1 with -1. A missing closing
  // parenthesis is accepted.
  const ExprCase cases[] = {
      {"10-2-3", 11},      {"100/10/5", 50},    {"2*3 OR 4", 14},      {"1+1=2", -1},
      {"7-3-2", 6},        {"2-3+4", -5},       {"2*3+4", 10},         {"20/2*5", 2},
      {"5 AND 3 OR 8", 1}, {"6 AND 3*2", 4},    {"NOT 0", -1},         {"-1=NOT 0", -1},
      {"32767+1", -32768}, {"300*300", 24464},  {"-32768/-1", -32768}, {"7/2", 3},
      {"-7/2", -3},        {"7/0", 0},          {"5/(3-3)+1", 1},      {"--5", 5},
      {"NOT NOT 6", 6},    {"-32768-1", 32767}, {"1<2", -1},           {"2<1", 0},
      {"3>=3", -1},        {"3<=2", 0},         {"3<>2", -1},          {"-1<0", -1},
      {"(2+3)*4", 20},     {"1=1=1", 0},        {"1<2=2>1", -1},       {"1<2<3", 0},
      {"2*(3", 6},
  };
  for (const ExprCase& c : cases) EXPECT_EQ(Eval(c.source), c.value) << c.source;
}

TEST_F(EvaluatorTest, LiteralsInThreeBases) {
  // A leading 0 means octal, so 017 is 15 and 09 stops at the 9 with 0. The hex prefix needs a
  // small x. Large numbers keep their low 16 bits: 99999 - 131072 = -31073.
  const ExprCase cases[] = {
      {"0x1F", 31},   {"0X1F", 0},  {"017", 15},       {"09", 0}, {"0", 0},    {"0xff", 255},
      {"0xFFFF", -1}, {"65537", 1}, {"99999", -31073}, {"0x", 0}, {"0x+5", 0}, {"0777777", -1},
  };
  for (const ExprCase& c : cases) EXPECT_EQ(Eval(c.source), c.value) << c.source;
}

TEST_F(EvaluatorTest, CursorStopsAtTheFirstUnusedCharacter) {
  const struct {
    const char* prepared;
    size_t cursor;
  } cases[] = {{"08", 1}, {"0x", 0}, {"0xG", 0},    {"AB", 1},      {"12,3", 2}, {"(1)2", 3},
               {"(1", 2}, {"PC", 2}, {"HOUR+1", 6}, {"COLORX1", 6}, {"", 0}};
  for (const auto& c : cases) {
    // 99 is no expected position, so a cursor that was not reported fails the case. For "0x"
    // without hex digits the cursor stays at 0, in front of the literal.
    size_t cursor = 99;
    EvalPrepared(c.prepared, &cursor);
    EXPECT_EQ(cursor, c.cursor) << c.prepared;
  }
}

TEST_F(EvaluatorTest, VariablesReadOneLetter) {
  vars['A' - 'A'] = 7;
  vars['B' - 'A'] = 100;
  // A name is one letter long: the value is A's, and the B behind it is left unread.
  EXPECT_EQ(Eval("AB"), 7);
  EXPECT_EQ(Eval("A*B"), 700);
  EXPECT_EQ(Eval("a"), 0);  // lower case is no variable
  EXPECT_EQ(Eval("?"), 0);
}

TEST_F(EvaluatorTest, SineTableAndItsUses) {
  // The table holds 128 + 127 sin d, so it runs from 1 to 255 and does not reach 0. Angles outside
  // 0..359 are brought into one turn: -90 reads as 270 and 450 as 90.
  EXPECT_EQ(SineTable(0), 128);
  EXPECT_EQ(SineTable(90), 255);
  EXPECT_EQ(SineTable(180), 128);
  EXPECT_EQ(SineTable(270), 1);
  for (int d = 0; d < 360; ++d) {
    EXPECT_GE(SineTable(d), 1);
    EXPECT_LE(SineTable(d), 255);
  }
  // The cosine's 90 - x is taken in 16 bits: 90 - (-32768) wraps to -32678, which is 82
  // degrees (128 + 127 sin 82 = 253.76); 90 - (-32700) wraps to -32746, 14 degrees
  // (158.72), where the unwrapped 32790 would be 30 degrees and 192.
  const ExprCase cases[] = {{"SIN(90)", 255},  {"SIN(270)", 1},      {"SIN(-90)", 1},
                            {"COS(0)", 255},   {"SIN(450)", 255},    {"COS(180)", 1},
                            {"SIN(0)+1", 129}, {"COS(-32768)", 254}, {"COS(-32700)", 159}};
  for (const ExprCase& c : cases) EXPECT_EQ(Eval(c.source), c.value) << c.source;
}

TEST_F(EvaluatorTest, NamesThatReadAsZeroOrAsText) {
  // RA yields the next character's code minus 48 as an unsigned byte: A gives 65 - 48 = 17, and !
  // gives 33 - 48 = -15, which is 241. X is an exception and gives 0. RANDOM must be recognised
  // before RA, which would take its N as 30.
  const ExprCase cases[] = {
      {"COMPASS+1", 1}, {"COLORX+2", 2},  {"LPR+3", 3},     {"REST+4", 4},
      {"RA0", 0},       {"RA9", 9},       {"RAX", 0},       {"RAA", 17},
      {"RA!", 241},     {"RANDOM(1)", 0}, {"RANDOM(0)", 0}, {"RANDOM(-5)", 0},
  };
  for (const ExprCase& c : cases) EXPECT_EQ(Eval(c.source), c.value) << c.source;
}

TEST_F(EvaluatorTest, TimeOfDayComesFromTheClockSource) {
  clockTime = {21, 7, 42};
  EXPECT_EQ(Eval("HOUR"), 21);
  EXPECT_EQ(Eval("MINUTE"), 7);
  EXPECT_EQ(Eval("SECOND"), 42);
  EXPECT_EQ(Eval("HOUR*100+MINUTE"), 2107);
}

TEST_F(EvaluatorTest, RandomReseedsAtEveryDrawAndStaysInRange) {
  seed = 12345;
  const int16_t first = Eval("RANDOM(1000)");
  // The generator lives on in the fixture between calls, so an equal result shows that each draw
  // starts from the seed again.
  EXPECT_EQ(Eval("RANDOM(1000)"), first);  // same clock instant, same number
  std::map<int, int> seen;
  // Every draw here uses a new seed, so this tests how consecutive seeds spread over the results
  // rather than one long sequence.
  for (uint64_t s = 0; s < 6000; ++s) {
    seed = s;
    const int v = Eval("RANDOM(6)");
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    ++seen[v];
  }
  for (int v = 0; v < 6; ++v) EXPECT_GT(seen[v], 800) << v;  // about 1000 each
}

TEST_F(EvaluatorTest, InputReadsMakeThePinAnInputFirst) {
  auto& gnd = Place("电源负GND");
  Wire(mcu, kPC2, gnd, 0);
  // PC3 is driven low by the program itself until PC3 is read: then it reads its net.
  McuPort(kPC3).kind = PortKind::DIGITAL_OUT;
  McuPort(kPC3).level = 0;
  // A high input reads as its bit's weight, not as 1: PC3 gives 8. An undriven net reads high.
  EXPECT_EQ(Eval("PC3"), 8);
  EXPECT_EQ(McuPort(kPC3).kind, PortKind::DIGITAL_IN);
  EXPECT_EQ(Eval("PC2"), 0);
  EXPECT_EQ(Eval("JK3"), 8);
  EXPECT_EQ(Eval("PC6"), 0);  // no such input channel
  // The five inputs together give 31, less 4 for the grounded PC2.
  EXPECT_EQ(Eval("PCX"), 31 - 4);
}

TEST_F(EvaluatorTest, PcxReadsFiveInputs) {
  EXPECT_EQ(Eval("PCX"), 31);  // nothing wired
  auto& gnd = Place("电源负GND");
  Wire(mcu, kPC1, gnd, 0);
  Wire(mcu, kPC3, gnd, 0);
  Wire(mcu, kPC4, gnd, 0);
  // PC1, PC3 and PC4 are low, which leaves 1 + 4 from PC0 and PC2.
  EXPECT_EQ(Eval("PCX"), 5);
  EXPECT_EQ(Eval("JKX"), 5);
  for (int pin : {kPC0, kPC1, kPC2, kPC3, kPC4}) EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_IN);
}

TEST_F(EvaluatorTest, MicReadsPc5) {
  EXPECT_EQ(Eval("MIC"), 32);
  auto& mic = Place("麦克风");  // drives low until it hears something
  Wire(mcu, kPC5, mic, 0);
  EXPECT_EQ(Eval("MIC"), 0);
  EXPECT_EQ(McuPort(kPC5).kind, PortKind::DIGITAL_IN);
}

TEST_F(EvaluatorTest, AdcScalesTheAnalogValue) {
  auto& pot = Place<TSimuResistance>("可调电阻R");
  Wire(mcu, kPC4, pot, 0);
  pot.SetPosition(0.5);
  pot.Refresh();
  // The value is scaled by 1023: 0.5 * 1023 = 511.5.
  EXPECT_EQ(Eval("ADC4"), 512);  // 511.5 rounds to even
  EXPECT_EQ(McuPort(kPC4).kind, PortKind::ANALOG_IN);
  pot.SetPosition(1.0);
  pot.Refresh();
  EXPECT_EQ(Eval("ADC4"), 1023);
  // An undriven pin reads 0 as an analog input, whereas a digital read of it gives 1.
  EXPECT_EQ(Eval("ADC3"), 0);  // nothing drives it
  EXPECT_EQ(Eval("ADC6"), 0);
  EXPECT_EQ(McuPort(kPC6).kind, PortKind::DIGITAL_IN);  // no read, no kind change
}

TEST_F(EvaluatorTest, PortReadsTheLatchAndPinReadsTheNets) {
  McuPort(kPB0).level = 1;
  // Any nonzero level counts as a set bit, so PB7 adds 0x80 to the 1 from PB0.
  McuPort(kPB7).level = 5;
  McuPort(kPD3).level = 1;
  EXPECT_EQ(Eval("PORTB"), 0x81);
  EXPECT_EQ(Eval("PORTD"), 0x08);
  EXPECT_EQ(Eval("PORTC"), 0);
  EXPECT_EQ(Eval("PORTX"), 0);
  // Undriven pins read 1; port C has no bit 7.
  EXPECT_EQ(Eval("PINC"), 0x7F);
  auto& gnd = Place("电源负GND");
  Wire(mcu, kPB1, gnd, 0);
  EXPECT_EQ(Eval("PINB"), 0xFD);
  EXPECT_EQ(McuPort(kPB1).kind, PortKind::DIGITAL_IN);
  EXPECT_EQ(Eval("PINQ"), 0);
}

TEST_F(EvaluatorTest, PinReadDoesNotChangeKinds) {
  McuPort(kPB2).kind = PortKind::DIGITAL_OUT;
  McuPort(kPB2).level = 0;
  // The mask picks out PB2, because the undriven pins around it read 1.
  EXPECT_EQ(Eval("PINB") & 4, 0);  // the pin drives its own net low
  EXPECT_EQ(McuPort(kPB2).kind, PortKind::DIGITAL_OUT);
}

// Operands cut short by the end of the text read nothing beyond it.
TEST_F(EvaluatorTest, TruncatedOperandsNeverReadPastTheText) {
  // A missing operand counts as 0, so "SIN(" gives the table value for 0 degrees, 128, "COS("
  // gives 255 and "(1+" gives 1. The text is passed in prepared form, so the evaluator gets
  // exactly these characters.
  const ExprCase cases[] = {
      {"PC", 0},      {"JK", 0}, {"AD", 0},  {"ADC", 0},    {"PORT", 0},  {"PIN", 0},
      {"RA", 0},      {"(", 0},  {"(1+", 1}, {"SIN(", 128}, {"SIN", 128}, {"COS(", 255},
      {"RANDOM(", 0}, {"-", 0},  {"~", -1},  {"1+", 1},     {"2*", 0},    {"", 0},
  };
  for (const ExprCase& c : cases) EXPECT_EQ(EvalPrepared(c.source), c.value) << c.source;
  for (int pin : {kPC0, kPC1, kPC2, kPC3, kPC4, kPC5})
    EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_IN);
}

TEST_F(EvaluatorTest, ASplitPointEndsTheTextForTheEvaluator) {
  auto& gnd = Place("电源负GND");
  Wire(mcu, kPC3, gnd, 0);
  buffer.Load("PC3");
  buffer.Terminate(2);  // "PC" then the end: the 3 behind the split is not read
  EXPECT_EQ(EvalBuffer(0), 0);
  buffer.Load("A=1THEN5");
  vars[0] = 1;
  // The split replaces the T at index 3. Evaluation from 2 ends there with 1, while the text
  // behind it stays readable from its own offset: index 7 holds the 5.
  buffer.Terminate(3);
  EXPECT_EQ(EvalBuffer(2), 1);
  EXPECT_EQ(EvalBuffer(7), 5);
}

}  // namespace
}  // namespace ovel::testing
