#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/basic/program_fixture.h"

namespace ovel::testing {
namespace {

using Lines = std::vector<std::string>;

class InterpreterTest : public ProgramTest {
 protected:
  Lines Messages() const { return run.messages(); }
  // The PRINT lines between "开始" and "结束".
  Lines Printed() const {
    Lines out;
    // Printed values are told from the start and end messages by their "> " prefix alone.
    for (const std::string& m : run.messages())
      if (m.starts_with("> ")) out.push_back(m);
    return out;
  }
};

TEST_F(InterpreterTest, PrintProgramTakesTwoSteps) {
  Start({R"(10 REM "PRINT 5")"});
  EXPECT_EQ(Messages(), (Lines{"开始"}));
  Tick();
  EXPECT_EQ(Messages(), (Lines{"开始", "> 5 <"}));
  EXPECT_TRUE(run.flags().Running);
  Tick();
  EXPECT_EQ(Messages(), (Lines{"开始", "> 5 <", "结束"}));
  EXPECT_FALSE(run.flags().Running);
  EXPECT_TRUE(run.buttons().run);
}

// Values are signed 16-bit numbers: 0x7FFF + 1 is 32768, which wraps to -32768, and NOT flips all
// bits, so NOT 0 is -1.
TEST_F(InterpreterTest, PrintShowsTheValueBetweenMarkers) {
  Start({R"(10 REM "PRINT -32768")", R"(20 REM "PRINT 0x7FFF + 1")", R"(30 REM "PRINT NOT 0")"});
  TicksUntilEnd();
  EXPECT_EQ(Printed(), (Lines{"> -32768 <", "> -32768 <", "> -1 <"}));
}

TEST_F(InterpreterTest, ForLoopsRunTheBodyAtLeastOnce) {
  Start({R"(10 REM "FOR I = 1 TO 3")", R"(20 REM "PRINT I")", R"(30 REM "NEXT I")"});
  TicksUntilEnd();
  EXPECT_EQ(Printed(), (Lines{"> 1 <", "> 2 <", "> 3 <"}));
  EXPECT_EQ(Var('I'), 4);

  Start({R"(10 REM "FOR I = 5 TO 1")", R"(20 REM "PRINT I")", R"(30 REM "NEXT I")"});
  TicksUntilEnd();
  EXPECT_EQ(Printed(), (Lines{"> 5 <"}));
  EXPECT_EQ(Var('I'), 6);
}

TEST_F(InterpreterTest, NestedLoopsOnOneVariableShareLimitAndLine) {
  Start({R"(10 REM "FOR I = 1 TO 2")", R"(20 REM "FOR I = 1 TO 3")", R"(30 REM "PRINT I")",
         R"(40 REM "NEXT I")", R"(50 REM "NEXT I")"});
  TicksUntilEnd();
  // The inner FOR replaced the outer one's limit and line; the outer NEXT finds I past 3.
  EXPECT_EQ(Printed(), (Lines{"> 1 <", "> 2 <", "> 3 <"}));
  EXPECT_EQ(Var('I'), 5);
}

TEST_F(InterpreterTest, ForWithoutToAndNextWithoutLetterDoNothing) {
  Start({R"(10 REM "FOR I = 1")", R"(20 REM "NEXT 1")", R"(30 REM "FOR 1 = 1 TO 3")",
         R"(40 REM "PRINT I")"});
  EXPECT_EQ(TicksUntilEnd(), 5);
  EXPECT_EQ(Printed(), (Lines{"> 0 <"}));
}

TEST_F(InterpreterTest, GotoZeroEndsAtTheNextStep) {
  Start({R"(10 REM "GOTO 0")", R"(20 REM "PRINT 20")"});
  EXPECT_EQ(TicksUntilEnd(), 2);
  EXPECT_EQ(Messages(), (Lines{"开始", "结束"}));
}

TEST_F(InterpreterTest, GotoWithoutItsOwnLineLandsOnTheNextLine) {
  Start({R"(10 REM "GOTO 25")", R"(20 REM "PRINT 20")", R"(30 REM "PRINT 30")"});
  TicksUntilEnd();
  EXPECT_EQ(Printed(), (Lines{"> 30 <"}));
}

TEST_F(InterpreterTest, NegativeTargetRunsTheFirstRowEvenIfRejected) {
  // Run gets the text directly because Start would put the header first, and the header's 0 would
  // then meet the target -5 before the rejected row's -1.
  ASSERT_EQ(run.Run("this line is rejected\n" + WithHeader({R"(10 REM "GOTO -5")"})),
            RunRefusal::None);
  // Tick 1 jumps, tick 2 executes the rejected row as nothing (its -1 plus 1 is 0),
  // tick 3 ends the run.
  EXPECT_EQ(TicksUntilEnd(), 3);
  EXPECT_EQ(Messages(), (Lines{"开始", "结束"}));
}

TEST_F(InterpreterTest, LineNumbersPast32767RunOnToTheEnd) {
  // The last line 32767 ends the run instead of starting over at the first line.
  Start({R"(10 REM "PRINT 1")", R"(32767 REM "PRINT 2")"});
  EXPECT_EQ(TicksUntilEnd(), 3);
  EXPECT_EQ(Printed(), (Lines{"> 1 <", "> 2 <"}));
  // Lines numbered past it run in order, calls return to them, loops go back to them.
  Start({R"(5 REM "GOTO 32767")", R"(100 REM "PRINT I")", R"(101 REM "RETURN")",
         R"(32767 REM "FOR I = 1 TO 2")", R"(40000 REM "GOSUB 100")", R"(40001 REM "NEXT I")"});
  // The loop body lies at 40000 and the RETURN has to reach 40001, numbers that do not fit in 16
  // signed bits, so line numbers need a wider type than variables.
  TicksUntilEnd();
  EXPECT_EQ(Printed(), (Lines{"> 1 <", "> 2 <"}));
}

TEST_F(InterpreterTest, LinesOutOfOrderExecuteInTableOrder) {
  Start({R"(10 REM "PRINT 10")", R"(30 REM "PRINT 30")", R"(20 REM "PRINT 20")"});
  TicksUntilEnd();
  EXPECT_EQ(Printed(), (Lines{"> 10 <", "> 30 <"}));
}

TEST_F(InterpreterTest, WaitHoldsTheProgramForItsCount) {
  Start({R"(10 REM "WAIT 3")", R"(20 REM "PRINT 1")"});
  Tick();  // the WAIT
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_TRUE(Printed().empty()) << i;
  }
  Tick();  // four ticks after the wait's tick
  EXPECT_EQ(Printed(), (Lines{"> 1 <"}));
}

TEST_F(InterpreterTest, WaitOfZeroOrLessDoesNotWait) {
  for (const char* wait : {R"(10 REM "WAIT 0")", R"(10 REM "WAIT -2")", R"(10 REM "W")"}) {
    Start({wait, R"(20 REM "PRINT 1")"});
    // One tick for the WAIT and one for the PRINT: a single waiting tick in between would leave
    // nothing printed here.
    Tick(2);
    EXPECT_EQ(Printed(), (Lines{"> 1 <"})) << wait;
    TicksUntilEnd();
  }
}

TEST_F(InterpreterTest, GosubReturnsAfterTheCallingLine) {
  Start({R"(20 REM "GOSUB 100")", R"(25 REM "PRINT 25")", R"(30 REM "END")",
         R"(100 REM "PRINT 100")", R"(110 REM "RETURN")"});
  TicksUntilEnd();
  EXPECT_EQ(Printed(), (Lines{"> 100 <", "> 25 <"}));
  EXPECT_EQ(run.interpreter().state().returnDepth, 0);
}

TEST_F(InterpreterTest, ReturnWithoutGosubLowersTheDepthBelowZero) {
  Start({R"(10 REM "RETURN")", R"(20 REM "GOSUB 100")", R"(30 REM "PRINT 30")", R"(40 REM "END")",
         R"(100 REM "PRINT 100")", R"(110 REM "RETURN")", R"(120 REM "PRINT 120")"});
  TicksUntilEnd();
  // The GOSUB at depth -1 pushes nothing and brings the depth to 0; the RETURN takes
  // it to -1 again and goes nowhere.
  EXPECT_EQ(Printed(), (Lines{"> 100 <", "> 120 <"}));
  EXPECT_EQ(run.interpreter().state().returnDepth, -1);
}

TEST_F(InterpreterTest, GosubDeeperThanTheStackEndsTheRunAsEnd) {
  Start({R"(10 REM "GOSUB 10")"});
  // 100 calls fill the stack, the 101st ends the program, the next step ends the run.
  EXPECT_EQ(TicksUntilEnd(), 102);
  EXPECT_EQ(run.interpreter().state().returnDepth, 100);
  // The overflow writes no message of its own; the log looks like that of a program that reached
  // its end.
  EXPECT_EQ(Messages(), (Lines{"开始", "结束"}));
}

TEST_F(InterpreterTest, ManyReturnsDoNotWrapTheDepth) {
  run.interpreter().state().returnStack.fill(77);
  Start({R"(10 REM "RETURN")", R"(20 REM "GOTO 10")"});
  // Each pass of the two lines lowers the depth by 1, so 33000 passes go beyond the 32768 that a
  // 16-bit depth can hold; it must stay at -32768.
  Tick(2 * 33000);
  EXPECT_TRUE(run.flags().Running);
  EXPECT_EQ(run.interpreter().state().returnDepth, -32768);
  EXPECT_TRUE(Printed().empty());
}

TEST_F(InterpreterTest, IfJumpsOnlyOnATrueCondition) {
  Start({R"(10 REM "A = 2")", R"(20 REM "IF A = 2 THEN 40")", R"(30 REM "PRINT 30")",
         R"(40 REM "IF A <> 2 THEN 60")", R"(50 REM "PRINT 50")", R"(60 REM "IF A THEN 80")",
         R"(70 REM "PRINT 70")", R"(80 REM "IF A = 2")", R"(90 REM "PRINT 90")"});
  TicksUntilEnd();
  EXPECT_EQ(Printed(), (Lines{"> 50 <", "> 90 <"}));
}

// Reading PC3 in an expression turns the pin into an input, so the pin kind shows whether the
// target was evaluated. The factor 0 in the second program keeps the target at 20 while still
// reading the pin.
TEST_F(InterpreterTest, FalseConditionNeverEvaluatesTheTarget) {
  McuPort(kPC3).kind = PortKind::DIGITAL_OUT;
  Start({R"(10 REM "IF 0 THEN PC3")"});
  TicksUntilEnd();
  EXPECT_EQ(McuPort(kPC3).kind, PortKind::DIGITAL_OUT);
  Start({R"(10 REM "IF 1 THEN 20 + 0 * PC3")", R"(20 REM "END")"});
  TicksUntilEnd();
  EXPECT_EQ(McuPort(kPC3).kind, PortKind::DIGITAL_IN);
}

TEST_F(InterpreterTest, KeyShiftIsLimitedToZeroToSeven) {
  const struct {
    const char* line;
    int shift;
  } cases[] = {{R"(10 REM "KEY 9")", 7},
               {R"(10 REM "KEY -1")", 0},
               {R"(10 REM "KEY 3")", 3},
               {R"(10 REM "K")", 0}};
  for (const auto& c : cases) {
    Start({c.line});
    TicksUntilEnd();
    EXPECT_EQ(run.interpreter().state().keyShift, c.shift) << c.line;
  }
}

TEST_F(InterpreterTest, AssignmentNeedsACapitalLetter) {
  Start(
      {R"(10 REM "A = 5 * 3")", R"(20 REM "5 = 3")", R"(30 REM "b = 2")", R"(40 REM "Z = A + 1")"});
  TicksUntilEnd();
  EXPECT_EQ(Var('A'), 15);
  // A lower-case b is not taken as the variable B.
  EXPECT_EQ(Var('B'), 0);
  EXPECT_EQ(Var('Z'), 16);
}

TEST_F(InterpreterTest, UnknownStatementsDoNothingButTakeAStep) {
  Start({R"(10 REM "HELLO")", R"(20 REM "fd 10")", R"(30 REM "XYZ")", R"(40 REM "C")",
         R"(50 REM "PU")", R"(60 REM "PD")", R"(70 REM "RXM")", R"(80 REM "1")",
         R"(90 REM "TA 90")", R"(95 REM "PRINT 1")"});
  EXPECT_EQ(TicksUntilEnd(), 11);
  EXPECT_EQ(Printed(), (Lines{"> 1 <"}));
  for (int pin = 0; pin < mcu.pinCount(); ++pin) {
    if (pin != kPD4 && pin != kPD5 && pin != kPD6 && pin != kPD7) {
      EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_IN) << pin;
    }
  }
}

TEST_F(InterpreterTest, AnyStatementBeginningWithEEnds) {
  Start({R"(10 REM "EXIT")", R"(20 REM "PRINT 1")"});
  EXPECT_EQ(TicksUntilEnd(), 2);
  EXPECT_TRUE(Printed().empty());
}

TEST_F(InterpreterTest, ShortStatementsTakeZeroForMissingOperands) {
  Start({R"(10 REM "G")"});  // GOTO with no operand: GOTO 0
  EXPECT_EQ(TicksUntilEnd(), 2);
  Start({R"(10 REM "P")", R"(20 REM "PR")", R"(30 REM "I")", R"(40 REM "N")", R"(50 REM "R")"});
  // PR prints 0; R is a RETURN at depth 0.
  EXPECT_EQ(TicksUntilEnd(), 6);
  // P by itself prints nothing, while PR is already taken as PRINT.
  EXPECT_EQ(Printed(), (Lines{"> 0 <"}));
}

TEST_F(InterpreterTest, RunResetsVariablesButKeepsLoopTables) {
  Start({R"(10 REM "FOR I = 1 TO 3")", R"(20 REM "NEXT I")"});
  TicksUntilEnd();
  // Plants a value that the next Run has to leave in place.
  run.interpreter().state().returnStack[0] = 1234;
  Start({R"(10 REM "PRINT I")", R"(20 REM "NEXT I")"});
  EXPECT_EQ(Var('I'), 0);
  EXPECT_EQ(run.interpreter().state().currentLine, 1);
  // NEXT I goes back to the loop line left by the first run (line 10) while I <= 3.
  EXPECT_EQ(TicksUntilEnd(), 6);
  EXPECT_EQ(Printed(), (Lines{"> 0 <"}));
  EXPECT_EQ(run.interpreter().state().returnStack[0], 1234);
}

TEST_F(InterpreterTest, LongStatementExecutesOnlyItsFirst128Characters) {
  // "A=1+1+...": the first 128 characters end in "+1" 62 times and a lone "+",
  // whose missing operand is 0.
  std::string sum = "A=1";
  for (int i = 0; i < 100; ++i) sum += "+1";
  Start({"10 REM \"" + sum + "\""});
  TicksUntilEnd();
  // 3 + 62 * 2 + 1 = 128 characters are read, so A is 1 + 62 + 0 = 63, where the full text would
  // give 101.
  EXPECT_EQ(Var('A'), 63);
}

}  // namespace
}  // namespace ovel::testing
