// Breakpoints, single steps, line steps and the read-out of a program that is being watched.
#include <gtest/gtest.h>

#include <string>

#include "basic/program_watch.h"
#include "core/basic/program_fixture.h"
#include "sim/run_control.h"

namespace ovel::testing {
namespace {

class WatchRunTest : public ProgramTest {
 protected:
  int32_t NextLine() { return WatchProgram(run.interpreter(), &mcu).nextLine; }
  // Ticks until the line step asked for is over; the number taken.
  int LineStepTicks(int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      Tick();
      if (!run.flags().StepPending()) return n;
    }
    ADD_FAILURE() << "the line step did not end within " << limit << " ticks";
    return -1;
  }
};

const std::string kLoop = WithHeader({R"(10 REM "FOR I = 1 TO 3")", R"(20 REM "A = A + I")",
                                      R"(30 REM "NEXT I")", R"(40 REM "PRINT A")"});

TEST_F(WatchRunTest, BreakpointPausesBeforeTheLineAsPauseDoes) {
  run.breakpoints().Toggle(20);
  ASSERT_EQ(run.Run(kLoop), RunRefusal::None);
  Tick();  // line 10
  EXPECT_EQ(run.state(), RunState::Running);
  Tick();  // arrives at 20: pauses without executing it
  EXPECT_EQ(run.state(), RunState::Paused);
  EXPECT_EQ(run.buttons(), (RunButtons{false, false, true, false}));
  EXPECT_EQ(run.breakLine(), 20);
  EXPECT_EQ(Var('A'), 0);
  EXPECT_EQ(Var('I'), 1);
  EXPECT_EQ(run.interpreter().state().currentLine, 20);
  for (int i = 0; i < 5; ++i) Tick();  // paused: nothing moves
  EXPECT_EQ(Var('A'), 0);

  // Continue executes line 20 and breaks again at the next arrival, one pass later.
  ASSERT_TRUE(run.Continue());
  EXPECT_EQ(run.breakLine(), std::nullopt);
  Tick();
  EXPECT_EQ(Var('A'), 1);
  Tick();  // NEXT I
  Tick();  // back at 20
  EXPECT_EQ(run.state(), RunState::Paused);
  EXPECT_EQ(run.breakLine(), 20);
  EXPECT_EQ(Var('I'), 2);

  run.breakpoints().Toggle(20);  // removed: runs to the end
  run.Continue();
  EXPECT_GT(TicksUntilEnd(), 0);
  EXPECT_EQ(run.messages().back(), "结束");
  EXPECT_EQ(run.messages()[1], "> 6 <");
}

TEST_F(WatchRunTest, BreakpointOnALoopOfOneLineBreaksEveryPass) {
  run.breakpoints().Set(std::vector<int32_t>{10});
  Start({R"(10 REM "A = A + 1")", R"(20 REM "IF A < 3 THEN 10")"});
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < 4 && run.state() == RunState::Running; ++i) Tick();
    ASSERT_EQ(run.state(), RunState::Paused) << pass;
    EXPECT_EQ(Var('A'), pass);
    run.Continue();
  }
  EXPECT_GT(TicksUntilEnd(), 0);
}

TEST_F(WatchRunTest, StepRunsOneStatementAndStaysPaused) {
  Start({R"(10 REM "A = 5")", R"(20 REM "B = A + 1")", R"(30 REM "WAIT 2")", R"(40 REM "C = 7")"});
  EXPECT_EQ(run.Step(""), RunRefusal::RunDisabled);  // not while running
  run.Pause();
  EXPECT_TRUE(run.buttons().step());
  ASSERT_EQ(run.Step(""), RunRefusal::None);
  EXPECT_TRUE(run.flags().StepRequested);
  Tick();
  EXPECT_EQ(Var('A'), 5);
  EXPECT_EQ(run.state(), RunState::Paused);
  EXPECT_FALSE(run.flags().StepRequested);
  Tick();  // no further step asked for
  EXPECT_EQ(Var('B'), 0);
  run.Step("");
  Tick();
  EXPECT_EQ(Var('B'), 6);
  // A lasting statement: one step is one tick of it.
  int steps = 0;
  while (Var('C') == 0 && steps < 10) {
    run.Step("");
    Tick();
    ++steps;
  }
  EXPECT_EQ(steps, 4);  // WAIT 2's own tick, its two counted ticks, then line 40
  EXPECT_EQ(run.state(), RunState::Paused);
}

TEST_F(WatchRunTest, LineStepRunsALastingStatementToItsEnd) {
  const std::string program =
      WithHeader({R"(10 REM "A = 5")", R"(20 REM "WAIT 200")", R"(30 REM "B = 1")",
                  R"(40 REM "FD 3")", R"(50 REM "C = 1")", R"(60 REM "END")"});
  // Before a run it starts the program paused and steps line 10 only.
  ASSERT_EQ(run.Next(program), RunRefusal::None);
  EXPECT_EQ(LineStepTicks(), 1);
  EXPECT_EQ(Var('A'), 5);
  EXPECT_EQ(NextLine(), 20);

  // WAIT 200 is one line step: its own tick and its 200 counted ones. While it waits the
  // shown line is its own; the next line is 30.
  ASSERT_EQ(run.Next(""), RunRefusal::None);
  for (int i = 0; i < 50; ++i) Tick();
  ProgramWatch w = WatchProgram(run.interpreter(), &mcu);
  EXPECT_EQ(w.shownLine, 20);
  EXPECT_EQ(w.shownRow, 2);
  EXPECT_EQ(w.nextLine, 30);
  EXPECT_EQ(run.state(), RunState::Paused);
  EXPECT_EQ(LineStepTicks() + 50, 201);
  w = WatchProgram(run.interpreter(), &mcu);
  EXPECT_FALSE(w.timed.active);
  EXPECT_EQ(w.shownLine, 30);
  EXPECT_EQ(Var('B'), 0);

  // A single step is still one tick; the next line step drives the motor for FD 3 and stops
  // it before line 50.
  run.Step("");
  Tick();
  EXPECT_EQ(Var('B'), 1);
  run.Next("");
  Tick();
  EXPECT_EQ(McuPort(kPD5).level, 1);
  EXPECT_EQ(LineStepTicks(), 3);
  EXPECT_EQ(McuPort(kPD5).level, 0);
  EXPECT_EQ(NextLine(), 50);

  // A single step asked for during a line step replaces it.
  run.Next("");
  run.Step("");
  EXPECT_FALSE(run.flags().NextRequested);
  Tick();
  EXPECT_EQ(Var('C'), 1);
  // With no line left after END the line step ends the run.
  run.Next("");
  EXPECT_EQ(LineStepTicks(), 2);
  EXPECT_EQ(run.state(), RunState::Idle);
  EXPECT_EQ(run.messages().back(), "结束");
  EXPECT_FALSE(run.flags().StepPending());
}

TEST_F(WatchRunTest, LineStepFinishesAWaitUnderWayAndStopsAtABreakpointLine) {
  run.breakpoints().Toggle(30);
  Start({R"(10 REM "WAIT 10")", R"(20 REM "A = 1")", R"(30 REM "A = 2")", R"(40 REM "A = 3")"});
  EXPECT_EQ(run.Next(""), RunRefusal::RunDisabled);  // not while running
  run.Pause();
  run.Step("");
  Tick();  // WAIT 10 begins
  run.Step("");
  Tick();  // one counted tick
  ASSERT_EQ(run.interpreter().state().timed.count, 9);
  run.Next("");
  EXPECT_EQ(LineStepTicks(), 9);
  EXPECT_EQ(NextLine(), 20);
  EXPECT_EQ(run.breakLine(), std::nullopt);
  // Line 30 has a breakpoint: the step stops there as the run would, and Continue executes it.
  run.Next("");
  EXPECT_EQ(LineStepTicks(), 1);
  EXPECT_EQ(run.breakLine(), 30);
  EXPECT_EQ(Var('A'), 1);
  run.Continue();
  EXPECT_FALSE(run.flags().StepPending());
  EXPECT_GT(TicksUntilEnd(), 0);
  EXPECT_EQ(Var('A'), 3);
}

TEST_F(WatchRunTest, StepBeforeARunStartsItPaused) {
  const std::string program = WithHeader({R"(10 REM "A = 1")", R"(20 REM "PRINT A")"});
  ASSERT_EQ(run.Step(program), RunRefusal::None);
  EXPECT_EQ(run.state(), RunState::Paused);
  EXPECT_EQ(run.messages(), std::vector<std::string>{"开始"});
  Tick();
  EXPECT_EQ(Var('A'), 1);
  run.Step(program);
  Tick();
  run.Step(program);
  Tick();  // line 21 is not there: the run ends on a step too
  EXPECT_EQ(run.state(), RunState::Idle);
  EXPECT_EQ(run.messages().back(), "结束");
  EXPECT_FALSE(run.flags().StepRequested);
  EXPECT_EQ(run.Step("10 REM \"PRINT 1\""), RunRefusal::NoHeader);
  EXPECT_EQ(run.state(), RunState::Idle);
}

TEST_F(WatchRunTest, StepExecutesTheBreakpointLineItStandsOn) {
  run.breakpoints().Toggle(10);
  Start({R"(10 REM "A = 1")", R"(20 REM "A = 2")"});
  Tick();
  ASSERT_EQ(run.breakLine(), 10);
  run.Step("");
  EXPECT_EQ(run.breakLine(), std::nullopt);
  Tick();
  EXPECT_EQ(Var('A'), 1);
  EXPECT_EQ(run.state(), RunState::Paused);
}

TEST_F(WatchRunTest, ContinueAfterAPlainPauseStillBreaksAtTheNextLine) {
  run.breakpoints().Toggle(20);
  Start({R"(10 REM "A = 1")", R"(20 REM "A = 2")"});
  run.Pause();
  run.Continue();
  Tick();
  Tick();
  EXPECT_EQ(run.breakLine(), 20);
  EXPECT_EQ(Var('A'), 1);
}

TEST_F(WatchRunTest, WatchShowsWhereTheRunStandsAndWhatItHolds) {
  Start({R"(10 REM "KEY 3")", R"(20 REM "GOSUB 100")", R"(30 REM "END")",
         R"(100 REM "FOR J = 2 TO 9")", R"(110 REM "WAIT 4")", R"(120 REM "RETURN")"});
  EXPECT_EQ(NextLine(), 10);
  for (int i = 0; i < 4; ++i) Tick();  // KEY, GOSUB, FOR, WAIT
  const ProgramWatch w = WatchProgram(run.interpreter(), &mcu);
  EXPECT_EQ(w.keyShift, 3);
  EXPECT_EQ(w.returnStack, std::vector<int32_t>{20});
  ASSERT_EQ(w.loops.size(), 1u);
  EXPECT_EQ(w.loops[0].variable, 'J');
  EXPECT_EQ(w.loops[0].value, 2);
  EXPECT_EQ(w.loops[0].limit, 9);
  EXPECT_EQ(w.loops[0].line, 100);
  EXPECT_TRUE(w.timed.active);
  EXPECT_STREQ(TimedKindName(w.timed.kind), "WAIT");
  EXPECT_EQ(w.timed.count, 4);
  EXPECT_EQ(w.currentLine, 111);
  EXPECT_EQ(w.nextLine, 120);
  EXPECT_EQ(w.nextRow, 6);  // the editor line of 120 (the header is row 0)
  ASSERT_EQ(w.pins.size(), mcu.ports().size());
  EXPECT_EQ(w.pins[kPB0].name, "PB0");

  EXPECT_TRUE(WatchProgram(run.interpreter(), nullptr).pins.empty());
}

TEST_F(WatchRunTest, WatchOfAnEndingRunHasNoNextLine) {
  Start({R"(10 REM "GOTO 500")"});
  Tick();
  EXPECT_EQ(NextLine(), -1);
  TicksUntilEnd();
  Start({R"(10 REM "END")"});
  Tick();
  EXPECT_EQ(WatchProgram(run.interpreter(), &mcu).nextRow, -1);
}

}  // namespace
}  // namespace ovel::testing
