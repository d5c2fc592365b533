/*
 * Drives a RunControl through presses, ticks and program texts, and checks its state, enabled
 * buttons, flags and message lines after them. Most tests use the fixture's shared run: Start
 * gives it a program, Tick moves the simulation on, and Var and McuPort read what the program did.
 * Tests that need many starting points, or no microcontroller, build their own RunControl over a
 * Simulator. A press takes effect on state and buttons at once, but a requested stop normally
 * completes only on a later tick, so the position of each Tick call matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/basic/program_fixture.h"
#include "kinds/registry.h"
#include "sim/run_control.h"

namespace ovel::testing {
namespace {

using Lines = std::vector<std::string>;

// Loops for ever, so a run of it ends only through a press or EndNow, however many ticks a row
// contains.
const std::string kLongProgram = WithHeader({R"(10 REM "A = A + 1")", R"(20 REM "GOTO 10")"});

// The position decides the button, in the order run, pause, resume, stop; a character other than
// the expected letter means disabled. "-P-S" gives {false, true, false, true}. The text must have
// four characters, since all four are read unchecked.
RunButtons Buttons(const char* rpcs) {
  return {rpcs[0] == 'R', rpcs[1] == 'P', rpcs[2] == 'C', rpcs[3] == 'S'};
}

class RunControlTest : public ProgramTest {};

TEST_F(RunControlTest, OnlyRunIsEnabledAtFirst) {
  EXPECT_EQ(run.buttons(), Buttons("R---"));
  EXPECT_EQ(run.state(), RunState::Idle);
  EXPECT_FALSE(run.flags().Running);
  EXPECT_FALSE(run.flags().Paused);
  EXPECT_FALSE(run.flags().StopRequested);
  EXPECT_FALSE(run.flags().Minimised);
}

// Each row: button presses from Idle (r run, p pause, c continue, s stop, t one tick, e the
// document goes and the run ends at once), then the state and the enabled buttons.
TEST_F(RunControlTest, StateTable) {
  // Disabled presses must be ignored, not remembered. In "rpsc", r gives Running, p gives Paused,
  // s does nothing, and c returns to Running; a remembered stop would show as Stopping instead.
  const struct {
    const char* presses;
    RunState state;
    const char* buttons;
  } cases[] = {
      {"", RunState::Idle, "R---"},        {"r", RunState::Running, "-P-S"},
      {"rp", RunState::Paused, "--C-"},    {"rpc", RunState::Running, "-P-S"},
      {"rs", RunState::Stopping, "----"},  {"rst", RunState::Idle, "R---"},
      {"rps", RunState::Paused, "--C-"},  // Stop is disabled while paused
      {"rpsc", RunState::Running, "-P-S"}, {"rpps", RunState::Paused, "--C-"},
      {"rr", RunState::Running, "-P-S"},    // Run is disabled while running
      {"rsp", RunState::Stopping, "----"},  // nothing can be pressed while stopping
      {"rsc", RunState::Stopping, "----"}, {"rstr", RunState::Running, "-P-S"},
      {"c", RunState::Idle, "R---"},       {"p", RunState::Idle, "R---"},
      {"s", RunState::Idle, "R---"},       {"rptttt", RunState::Paused, "--C-"},
      {"re", RunState::Idle, "R---"},      {"rpe", RunState::Idle, "R---"},
      {"rse", RunState::Idle, "R---"},     {"rpetttt", RunState::Idle, "R---"},
      {"e", RunState::Idle, "R---"},       {"rper", RunState::Running, "-P-S"},
  };
  for (const auto& c : cases) {
    // A new control for each row starts from Idle, while the simulator is shared, so Tick() still
    // reaches the control under test: "rst" gets from Stopping to Idle only through it.
    RunControl fresh(sim);
    for (const char* p = c.presses; *p; ++p) {
      switch (*p) {
        case 'r':
          fresh.Run(kLongProgram);
          break;
        case 'p':
          fresh.Pause();
          break;
        case 'c':
          fresh.Continue();
          break;
        case 's':
          fresh.Stop();
          break;
        case 't':
          Tick();
          break;
        case 'e':
          // A run that ends this way says so, as a stopped one does.
          if (fresh.EndNow()) {
            // Read only when EndNow reports an ended run, because back() on an empty message list
            // is undefined.
            EXPECT_EQ(fresh.messages().back(), "结束") << c.presses;
          }
          break;
      }
    }
    EXPECT_EQ(fresh.state(), c.state) << c.presses;
    EXPECT_EQ(fresh.buttons(), Buttons(c.buttons)) << c.presses;
  }
}

TEST_F(RunControlTest, RunStartsWithAClearedMessagePane) {
  Start({R"(10 REM "PRINT 1")"});
  TicksUntilEnd();
  // The three lines are the start message, the printed value and the end message; the next Run
  // must leave only its own start message.
  ASSERT_EQ(run.messages().size(), 3u);
  ASSERT_EQ(run.Run(kLongProgram), RunRefusal::None);
  EXPECT_EQ(run.messages(), (Lines{"开始"}));
  EXPECT_TRUE(run.flags().Running);
}

TEST_F(RunControlTest, RunRefusesProgramsWithoutTheHeader) {
  const struct {
    const char* text;
    RunRefusal refusal;
  } cases[] = {
      {"", RunRefusal::NoHeader},
      {"10 REM \"PRINT 1\"\n", RunRefusal::NoHeader},
      {"0 REM \"vudoruzer\"\n", RunRefusal::NoHeader},
      {"0 REM \"VUDORUZER 2\"\n", RunRefusal::NoHeader},
      {"0 REM VUDORUZER\n", RunRefusal::NoHeader},
      {"1 REM \"PRINT 1\"\n0 REM \"VUDORUZER\"\n", RunRefusal::NoHeader},
      {"-5 REM \"PRINT 1\"\n0 REM \"VUDORUZER\"\n", RunRefusal::None},
      {"garbage\n7 REM \"VUDORUZER\"\n", RunRefusal::None},
      {"0 REM \"VUDO RUZER\"\n", RunRefusal::None},  // blanks are removed before the check
      {"0 REM \"VUDORUZER\"", RunRefusal::None},
  };
  for (const auto& c : cases) {
    RunControl fresh(sim);
    // A marker that would disappear if Run cleared the messages before it checked the program.
    fresh.AddMessage("old");
    EXPECT_EQ(fresh.Run(c.text), c.refusal) << c.text;
    if (c.refusal != RunRefusal::None) {
      // Nothing shown, nothing changed.
      EXPECT_EQ(fresh.messages(), (Lines{"old"})) << c.text;
      EXPECT_EQ(fresh.buttons(), Buttons("R---")) << c.text;
      EXPECT_FALSE(fresh.flags().Running);
    }
  }
}

// The wait has most of its 1000 ticks left when Stop is pressed, so ending on the next tick shows
// that a stop cuts a timed action short and clears it.
TEST_F(RunControlTest, StopEndsTheRunAtTheNextStep) {
  Start({R"(10 REM "WAIT 1000")"});
  Tick(3);
  ASSERT_TRUE(run.Stop());
  EXPECT_TRUE(run.flags().StopRequested);
  EXPECT_EQ(run.buttons(), Buttons("----"));
  Tick();
  EXPECT_EQ(run.messages(), (Lines{"开始", "结束"}));
  EXPECT_EQ(run.buttons(), Buttons("R---"));
  EXPECT_FALSE(run.flags().StopRequested);
  EXPECT_FALSE(run.interpreter().state().timed.active);
}

TEST_F(RunControlTest, PauseFreezesTheTimedActionAndThePins) {
  Start({R"(10 REM "FD 5")", R"(20 REM "PRINT 1")"});
  Tick(2);  // FD and one tick of its count
  ASSERT_TRUE(run.Pause());
  Tick(100);
  EXPECT_EQ(McuPort(kPD5).level, 1);  // the motors keep turning
  // The first tick starts the count at 5 and the second brings it to 4; the 100 paused ticks take
  // nothing off.
  EXPECT_EQ(run.interpreter().state().timed.count, 4);
  ASSERT_TRUE(run.Continue());
  // Four ticks use up the remaining count and drop the pin, yet PRINT has not run; it needs the
  // tick after.
  Tick(4);
  EXPECT_EQ(McuPort(kPD5).level, 0);
  EXPECT_EQ(run.messages().size(), 1u);
  Tick();
  EXPECT_EQ(run.messages().back(), "> 1 <");
}

TEST_F(RunControlTest, MinimisedProgramNeitherAdvancesNorEnds) {
  Start({R"(10 REM "A = A + 1")", R"(20 REM "A = A + 1")"});
  Tick();
  run.Minimise();
  EXPECT_TRUE(run.flags().Minimised);
  Tick(50);
  EXPECT_EQ(Var('A'), 1);
  EXPECT_TRUE(run.flags().Running);
  EXPECT_EQ(run.buttons(), Buttons("-P-S"));  // minimising does not touch the buttons
  run.Restore();
  Tick();
  EXPECT_EQ(Var('A'), 2);
  // Both lines have run, so this tick finds nothing left and ends the run.
  Tick();
  EXPECT_FALSE(run.flags().Running);
}

// The stop request is kept while minimised: ten ticks leave the run going, and the first tick
// after Restore ends it.
TEST_F(RunControlTest, StopWhileMinimisedWaitsForTheRestore) {
  Start({R"(10 REM "GOTO 10")"});
  run.Minimise();
  run.Stop();
  Tick(10);
  EXPECT_TRUE(run.flags().Running);
  run.Restore();
  Tick();
  EXPECT_FALSE(run.flags().Running);
}

// Puts all three callbacks into one list, so a test can check the order between messages and
// button changes as well as within each.
class Recorder : public RunListener {
 public:
  void MessagesCleared() override { events.push_back("clear"); }
  void MessageAdded(const std::string& line) override { events.push_back(line); }
  void ButtonsChanged(const RunButtons& b) override {
    events.push_back(std::string("buttons ") + (b.run ? "R" : "-") + (b.pause ? "P" : "-") +
                     (b.resume ? "C" : "-") + (b.stop ? "S" : "-"));
  }
  Lines events;
};

TEST_F(RunControlTest, ListenerSeesMessagesAndButtonsInOrder) {
  Recorder recorder;
  run.SetListener(&recorder);
  Start({R"(10 REM "PRINT 7")"});
  run.Pause();
  run.Continue();
  TicksUntilEnd();
  EXPECT_EQ(recorder.events, (Lines{"clear", "开始", "buttons -P-S", "buttons --C-", "buttons -P-S",
                                    "> 7 <", "buttons R---", "结束"}));
  // The recorder is local and dies before the fixture's run does, so it must be detached to avoid
  // leaving a dangling pointer.
  run.SetListener(nullptr);
}

TEST_F(RunControlTest, EndOfRunStopsTheMotionPins) {
  Start({R"(10 REM "MOTOR 255,255")"});
  Tick();
  EXPECT_EQ(McuPort(kPD5).kind, PortKind::MOTOR_PWM_OUT);
  TicksUntilEnd();
  // One more tick after the end, so the pins need not be stopped on the very tick the run
  // finishes.
  Tick();
  for (int pin : {kPD4, kPD5, kPD6, kPD7}) {
    EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_OUT);
    EXPECT_EQ(McuPort(pin).level, 0);
  }
}

TEST_F(RunControlTest, StopMotionQueuesTheFourMotionPins) {
  PendingPorts pending;
  run.StopMotion(pending);
  ASSERT_EQ(pending.size(), 4u);
  // StopMotion only fills the queue; the ports are checked after Commit has applied it.
  pending.Commit();
  for (int pin : {kPD4, kPD5, kPD6, kPD7}) EXPECT_EQ(McuPort(pin).kind, PortKind::DIGITAL_OUT);
}

TEST(RunControlWithoutMcu, RunChangesNothing) {
  Simulator sim;
  RunControl run(sim);
  run.AddMessage("old");
  // The program has a valid header, so the refusal can come only from the empty circuit.
  EXPECT_EQ(run.Run(WithHeader({})), RunRefusal::NoMicrocontroller);
  EXPECT_EQ(run.messages(), (Lines{"old"}));
  EXPECT_EQ(run.buttons(), Buttons("R---"));
}

// A program printing for hours keeps only the pane's last lines, numbered on from the
// lines it dropped; a new run starts the numbering again.
TEST(RunControlMessages, ThePaneKeepsABoundedTail) {
  Simulator sim;
  RunControl run(sim);
  // Each message's text is its own index, so the front line must equal firstKeptMessage(). If the
  // constant were 100, 307 messages would be added, 100 to 200 kept, and the first kept index
  // would lie between 107 and 207.
  const size_t total = 3 * RunControl::kKeptMessages + 7;
  for (size_t i = 0; i < total; ++i) run.AddMessage(std::to_string(i));
  EXPECT_EQ(run.messageCount(), total);
  EXPECT_LE(run.messages().size(), 2 * RunControl::kKeptMessages);
  EXPECT_GE(run.messages().size(), RunControl::kKeptMessages);
  EXPECT_EQ(run.firstKeptMessage() + run.messages().size(), total);
  EXPECT_EQ(run.messages().front(), std::to_string(run.firstKeptMessage()));
  EXPECT_EQ(run.messages().back(), std::to_string(total - 1));
  // Run refuses a circuit without a microcontroller, so one is placed before numbering is checked
  // from zero again.
  sim.circuit().Place(*PaletteByItem(14));
  ASSERT_EQ(run.Run(WithHeader({})), RunRefusal::None);
  EXPECT_EQ(run.firstKeptMessage(), 0u);
  EXPECT_EQ(run.messages(), (Lines{"开始"}));
}

TEST_F(RunControlTest, StopAfterTheMicrocontrollerWasRemovedEndsAtOnce) {
  Start({R"(10 REM "GOTO 10")"});
  Tick();
  circuit().Remove(&mcu);
  // No Tick follows: with the microcontroller gone, Stop itself must finish the run rather than
  // leave it in Stopping.
  ASSERT_TRUE(run.Stop());
  EXPECT_FALSE(run.flags().Running);
  EXPECT_EQ(run.buttons(), Buttons("R---"));
  EXPECT_EQ(run.messages().back(), "结束");
}

}  // namespace
}  // namespace ovel::testing
