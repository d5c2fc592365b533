/*
 * Runs small BASIC programs on the simulated microcontroller and checks what their device
 * statements do to its pins. A test starts a program, advances the simulation tick by tick and
 * then reads the kind, level or analog value of the ports, or counts the pending pin writes.
 * Timing matters throughout: a statement's pin writes are committed at the end of its tick, so
 * exact tick counts are part of what is checked. The last tests wire up an LED to show when other
 * parts see a write.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "circuit/output_devices.h"
#include "core/basic/program_fixture.h"

namespace ovel::testing {
namespace {

class DeviceStatementTest : public ProgramTest {
 protected:
  // Levels of PD4..PD7 if all four are digital outputs; "-" otherwise.
  std::string Motion() {
    // The digits run from PD4 to PD7, so "0101" means PD5 and PD7 are high. A pin of another kind
    // gives "-", which matches no expected pattern, so leftover PWM or input pins fail the
    // comparison.
    std::string s;
    for (int pin : {kPD4, kPD5, kPD6, kPD7}) {
      if (McuPort(pin).kind != PortKind::DIGITAL_OUT) return "-";
      s += static_cast<char>('0' + McuPort(pin).level);
    }
    return s;
  }
  void ExpectPin(int pin, PortKind kind, double analog) {
    EXPECT_EQ(McuPort(pin).kind, kind) << pin;
    EXPECT_NEAR(McuPort(pin).analog, analog, 1e-9) << pin;
  }
  void ExpectDigital(int pin, int level) {
    EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_OUT) << pin;
    EXPECT_EQ(McuPort(pin).level, level) << pin;
  }
  std::string Line(const char* statement) { return std::string("10 REM \"") + statement + "\""; }
};

TEST_F(DeviceStatementTest, CountedMotionsHoldTheirPatternForCountTicks) {
  const struct {
    const char* statement;
    const char* pattern;
  } cases[] = {
      {"FD 10", "0101"}, {"BK 10", "1010"}, {"LT 10", "1001"}, {"RT 10", "0110"}, {"BX10", "1010"}};
  for (const auto& c : cases) {
    Start({Line(c.statement), R"(20 REM "PRINT 1")"});
    Tick();  // tick T: the pattern is committed at its end
    EXPECT_EQ(Motion(), c.pattern) << c.statement;
    Tick(9);  // up to tick T + 9
    EXPECT_EQ(Motion(), c.pattern) << c.statement;
    EXPECT_EQ(run.messages().size(), 1u);
    Tick();  // tick T + 10: the count runs out and the motors stop
    EXPECT_EQ(Motion(), "0000") << c.statement;
    EXPECT_EQ(run.messages().size(), 1u);
    Tick();  // tick T + 11: the next statement
    EXPECT_EQ(run.messages().back(), "> 1 <") << c.statement;
    // Finishes this run before the next case starts another.
    TicksUntilEnd();
  }
}

TEST_F(DeviceStatementTest, XFormsLeaveThePatternUntilStx) {
  const struct {
    const char* statement;
    const char* pattern;
  } cases[] = {{"FDX", "0101"}, {"BKX", "1010"}, {"LTX", "1001"}, {"RTX", "0110"}};
  for (const auto& c : cases) {
    // WAIT 5 keeps the program running after STX. Without it the end of the run could stop the
    // motors and hide a failing STX.
    Start({Line(c.statement), R"(20 REM "WAIT 50")", R"(30 REM "STX")", R"(40 REM "WAIT 5")"});
    Tick();
    EXPECT_EQ(Motion(), c.pattern) << c.statement;
    // WAIT 50 takes 51 ticks before the next statement runs, just as FD 10 is followed by its next
    // statement after 11. STX therefore runs on the tick after these.
    Tick(51);  // the wait; the X form has no count of its own
    EXPECT_EQ(Motion(), c.pattern) << c.statement;
    Tick();
    EXPECT_EQ(Motion(), "0000") << c.statement;
    TicksUntilEnd();
  }
}

TEST_F(DeviceStatementTest, NonPositiveCountsDoNothing) {
  for (const char* statement : {"FD 0", "FD -3", "BK 0", "LT -1", "RT 0"}) {
    Start({Line(statement), R"(20 REM "PRINT 1")"});
    Tick();
    // Nothing was queued for the pins, so a count of zero or less does not even write a stop
    // pattern.
    EXPECT_EQ(sim.pending().size(), 0u) << statement;
    Tick();  // no timed action: the next line runs at once
    EXPECT_EQ(run.messages().back(), "> 1 <") << statement;
    TicksUntilEnd();
  }
}

TEST_F(DeviceStatementTest, TheEndOfARunStopsTheMotors) {
  Start({R"(10 REM "FDX")"});
  TicksUntilEnd();
  // The motors are checked one tick after the run has ended, when the stop has reached the pins.
  Tick();
  EXPECT_EQ(Motion(), "0000");
}

// The sign picks the pin and the size sets the duty. For the first motor a positive value drives
// PD5 and a negative one PD4. For the second, a positive value drives PD7, while zero or a
// negative one drives PD6. The other pin of the pair is held low.
TEST_F(DeviceStatementTest, MotorDrivesOneSideOfEachBridge) {
  Start({R"(10 REM "MOTOR 255,-128")"});
  Tick();
  ExpectDigital(kPD4, 0);
  ExpectPin(kPD5, PortKind::MOTOR_PWM_OUT, 1.0);
  ExpectPin(kPD6, PortKind::MOTOR_PWM_OUT, 128.0 / 255.0);
  ExpectDigital(kPD7, 0);
  TicksUntilEnd();

  // 300 is capped at 255, a duty of 1.0. Zero still makes PD6 a PWM output, with duty 0.
  Start({R"(10 REM "MOTOR 300,0")"});
  Tick();
  ExpectDigital(kPD4, 0);
  ExpectPin(kPD5, PortKind::MOTOR_PWM_OUT, 1.0);
  ExpectPin(kPD6, PortKind::MOTOR_PWM_OUT, 0.0);
  ExpectDigital(kPD7, 0);
  TicksUntilEnd();

  // -1000 is capped as well. A is 0 in a fresh run, so the second motor gets 1 and a duty of
  // 1/255.
  Start({R"(10 REM "MOTOR -1000,A+1")"});
  Tick();
  ExpectPin(kPD4, PortKind::MOTOR_PWM_OUT, 1.0);
  ExpectDigital(kPD5, 0);
  ExpectDigital(kPD6, 0);
  ExpectPin(kPD7, PortKind::MOTOR_PWM_OUT, 1.0 / 255.0);
}

TEST_F(DeviceStatementTest, MotorWithoutCommaDoesNothing) {
  Start({R"(10 REM "MOTOR 255")"});
  Tick();
  EXPECT_EQ(sim.pending().size(), 0u);
  // The first value is not applied on its own: PD5 stays an input.
  EXPECT_EQ(McuPort(kPD5).kind, PortKind::DIGITAL_IN);
}

TEST_F(DeviceStatementTest, LedWritesTheLowThreeBits) {
  // 13 is binary 1101. The low three bits, 101, go to PB2..PB0, and the set bit 3 leaves PB3
  // untouched.
  Start({R"(10 REM "LED 13")"});
  Tick();
  ExpectDigital(kPB0, 1);
  ExpectDigital(kPB1, 0);
  ExpectDigital(kPB2, 1);
  EXPECT_EQ(McuPort(kPB3).kind, PortKind::DIGITAL_IN);
}

TEST_F(DeviceStatementTest, DirectionThenPortRegister) {
  Start({R"(10 REM "DDRB 15")", R"(20 REM "PORTB 255")"});
  Tick();
  for (int pin : {kPB0, kPB1, kPB2, kPB3}) EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_OUT);
  for (int pin : {kPB4, kPB5, kPB6, kPB7}) EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_IN);
  Tick();
  // PORTB writes the level of all eight pins, inputs included, without turning PB4..PB7 into
  // outputs.
  for (int pin : {kPB0, kPB1, kPB2, kPB3, kPB4, kPB5, kPB6, kPB7})
    EXPECT_EQ(McuPort(pin).level, 1) << pin;
  EXPECT_EQ(McuPort(kPB4).kind, PortKind::DIGITAL_IN);
}

TEST_F(DeviceStatementTest, PortWriteKeepsWhateverKindIsPending) {
  // PB1 was never given a direction: its pending kind is still the record's initial
  // ANALOG_IN, and the port write commits that along with the level.
  Start({R"(10 REM "DDRB 1")", R"(20 REM "PORTB 3")"});
  // One tick for each statement. DDRB 1 made PB1 a digital input, and PORTB 3 raises its level
  // without changing that.
  Tick(2);
  ExpectDigital(kPB0, 1);
  EXPECT_EQ(McuPort(kPB1).kind, PortKind::DIGITAL_IN);
  EXPECT_EQ(McuPort(kPB1).level, 1);
  TicksUntilEnd();
  // No direction statement comes first here, so PD1 is committed with the initial ANALOG_IN kind.
  Start({R"(10 REM "PORTD 3")"});
  Tick();
  EXPECT_EQ(McuPort(kPD1).kind, PortKind::ANALOG_IN);
  EXPECT_EQ(McuPort(kPD1).level, 1);
}

TEST_F(DeviceStatementTest, PortCHasNoBitSeven) {
  Start({R"(10 REM "DDRC 255")", R"(20 REM "PORTC 255")"});
  Tick();
  // One pending write for each of PC0..PC6, although the operand 255 has bit 7 set as well.
  EXPECT_EQ(sim.pending().size(), 7u);
  for (int pin : {kPC0, kPC1, kPC2, kPC3, kPC4, kPC5, kPC6})
    EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_OUT);
  Tick();
  EXPECT_EQ(sim.pending().size(), 7u);
  TicksUntilEnd();
  // 0x81 sets bits 0 and 7. Unlike port C, port D does have a pin for bit 7.
  Start({R"(10 REM "DDRD 0x81")"});
  Tick();
  EXPECT_EQ(McuPort(kPD0).kind, PortKind::DIGITAL_OUT);
  EXPECT_EQ(McuPort(kPD7).kind, PortKind::DIGITAL_OUT);
  EXPECT_EQ(McuPort(kPD3).kind, PortKind::DIGITAL_IN);
}

TEST_F(DeviceStatementTest, PortOperandFollowsTheLetterDirectly) {
  // In the last line the operand starts right behind the letter, at "=5". That text evaluates to
  // 0, so the levels drop instead of showing 5.
  Start({R"(10 REM "DDRB 255")", R"(20 REM "PORTB 255")", R"(30 REM "PORTB=5")"});
  Tick(2);
  EXPECT_EQ(McuPort(kPB2).level, 1);
  Tick();
  for (int pin : {kPB0, kPB1, kPB2, kPB3, kPB4, kPB5, kPB6, kPB7})
    EXPECT_EQ(McuPort(pin).level, 0) << pin;
}

TEST_F(DeviceStatementTest, UnknownPortLetterStillEvaluatesTheOperand) {
  // Reading PC3 or PC4 in an expression turns the pin into an input. Starting them as outputs
  // makes that change the proof that the operand was evaluated.
  McuPort(kPC3).kind = PortKind::DIGITAL_OUT;
  McuPort(kPC4).kind = PortKind::DIGITAL_OUT;
  Start({R"(10 REM "DDRX PC3")", R"(20 REM "PORTQ PC4")"});
  Tick(2);
  EXPECT_EQ(McuPort(kPC3).kind, PortKind::DIGITAL_IN);
  EXPECT_EQ(McuPort(kPC4).kind, PortKind::DIGITAL_IN);
  EXPECT_EQ(McuPort(kPB0).kind, PortKind::DIGITAL_IN);
}

TEST_F(DeviceStatementTest, ServoValuesAreCappedAt18AndScaled) {
  Start({R"(10 REM "SERVOE 0, 9, 18, 30, -18, 0")"});
  Tick();
  // Values are divided by 18 and capped above: 9 gives 0.5, 30 gives 1.0, and -18 gives -1.0. The
  // sixth field drives no servo.
  const double expected[] = {0.0, 0.5, 1.0, 1.0, -1.0};
  const int pins[] = {kPC0, kPC1, kPC2, kPC3, kPC4};
  for (int k = 0; k < 5; ++k) ExpectPin(pins[k], PortKind::SERVO_PWM_OUT, expected[k]);
}

TEST_F(DeviceStatementTest, ServoXFormSkipsThreeFieldsUnevaluated) {
  McuPort(kPC5).kind = PortKind::DIGITAL_OUT;
  // The first five fields drive PC0..PC4 with k/18. Fields six to eight are passed over as text,
  // and the ninth is evaluated for its side effects.
  Start({R"(10 REM "SERVOX 1,2,3,4,5,ADC5,7,8,9")"});
  Tick();
  const int pins[] = {kPC0, kPC1, kPC2, kPC3, kPC4};
  for (int k = 0; k < 5; ++k) ExpectPin(pins[k], PortKind::SERVO_PWM_OUT, (k + 1) / 18.0);
  EXPECT_EQ(McuPort(kPC5).kind, PortKind::DIGITAL_OUT);  // ADC5 was skipped unread
  TicksUntilEnd();
  Start({R"(10 REM "SERVOX 1,2,3,4,5,6,7,8,MIC")"});
  Tick();
  EXPECT_EQ(McuPort(kPC5).kind, PortKind::DIGITAL_IN);  // the last expression is evaluated
}

TEST_F(DeviceStatementTest, ServoWithFewerCommasLeavesUnreadServos) {
  McuPort(kPC1).kind = PortKind::DIGITAL_OUT;
  Start({R"(10 REM "SERVOE 9, PC1")"});
  Tick();
  ExpectPin(kPC0, PortKind::SERVO_PWM_OUT, 0.5);
  // PC1's value was never read, but the rest of the text is still evaluated.
  EXPECT_EQ(McuPort(kPC1).kind, PortKind::DIGITAL_IN);
  for (int pin : {kPC2, kPC3, kPC4}) EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_IN);
  // The only write is for PC0. The 9 has a comma behind it and is used; the last field has none
  // and drives nothing.
  EXPECT_EQ(sim.pending().size(), 1u);
}

TEST_F(DeviceStatementTest, TurtleWordsAreEvaluatedAndDriveNothing) {
  const char* statements[] = {"SETW PC0",  "SETPC PC1 + 100",
                              "SETBG PC2", "SETXY PC3, PC4",
                              "TA PC5",    "TR MIC",
                              "SETXY 5",   "STOP",
                              "PU",        "PD"};
  // Between them the operands read PC0..PC5, with MIC standing for PC5. Each pin starts as an
  // output, so it must have been read to end up as an input.
  for (int pin : {kPC0, kPC1, kPC2, kPC3, kPC4, kPC5}) McuPort(pin).kind = PortKind::DIGITAL_OUT;
  for (const char* statement : statements) {
    Start({Line(statement)});
    Tick();
    EXPECT_EQ(sim.pending().size(), 0u) << statement;
    TicksUntilEnd();
  }
  for (int pin : {kPC0, kPC1, kPC2, kPC3, kPC4, kPC5})
    EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_IN) << pin;
}

TEST_F(DeviceStatementTest, AWiredLedSeesTheWriteOneTickLater) {
  auto& led =
      Place<TSimuLEDA>("发光二极管LED0");  // placed after the MCU: sees the commit next tick
  Wire(mcu, kPB0, led, 0);
  // DDRB 1 alone is enough to light this LED, with no PORTB write. The WAIT keeps the run alive
  // while the LED catches up.
  Start({R"(10 REM "DDRB 1")", R"(20 REM "WAIT 5")"});
  Tick();
  EXPECT_EQ(led.lit, 0);
  Tick();
  EXPECT_EQ(led.lit, 1);
}

}  // namespace
}  // namespace ovel::testing

namespace ovel::testing {
namespace {

using PlacementTest = CircuitTest;

// This test places its own parts because the LED has to come before the board. The delay is the
// same one tick as with the opposite order, because pin writes are committed at the end of the
// tick.
TEST_F(PlacementTest, ALedPlacedBeforeTheMcuAlsoSeesTheWriteOneTickLater) {
  auto& led = Place<TSimuLEDA>("发光二极管LED0");
  auto& board = Place<TSimuMCU>("单片机MCU");
  Wire(board, kPB0, led, 0);
  RunControl run(sim);
  // Run must accept the program, or the ticks below would show nothing about it.
  ASSERT_EQ(run.Run(WithHeader({R"(10 REM "DDRB 1")", R"(20 REM "WAIT 5")"})), RunRefusal::None);
  Tick();  // the LED ticks first and sees the pin as it was
  EXPECT_EQ(led.lit, 0);
  Tick();
  EXPECT_EQ(led.lit, 1);
}

}  // namespace
}  // namespace ovel::testing
