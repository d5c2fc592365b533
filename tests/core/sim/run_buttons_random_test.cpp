// Random presses of the run buttons, Step Back, scrubbing and Continue, seeded, on a session
// ticked as the desktop program ticks it (no live tick while a past moment is held). Step Back
// never goes forward, and from every state the enabled buttons and the ticks lead back to
// the end of the run.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "kinds/registry.h"
#include "sim/session.h"

namespace ovel {
namespace {

const std::string kProgram =
    "0 REM \"VUDORUZER\"\n10 REM \"A = A + 1\"\n20 REM \"WAIT 3\"\n30 REM \"PRINT A\"\n"
    "40 REM \"IF A < 40 THEN 10\"\n";

void LiveTick(Session& s) {
  if (!s.HoldsTicks()) s.Tick(0.001, s.time() + 0.001);
}

// What the window does after showing another moment: the run is looked at paused.
void Shown(Session& s) {
  s.run.Pause();
}

// Presses what is enabled (Stop, else Continue) and ticks, as a user who wants the run to end
// would; false when nothing can be pressed and the ticks are held: a state nobody can leave.
::testing::AssertionResult CanBeLeft(Session& s) {
  for (int round = 0; round < 400; ++round) {
    if (s.run.state() == RunState::Idle) return ::testing::AssertionSuccess();
    const RunButtons& b = s.run.buttons();
    if (b.stop)
      s.run.Stop();
    else if (b.resume)
      s.run.Continue();
    else if (s.HoldsTicks())
      return ::testing::AssertionFailure()
             << "stuck " << RunStateName(s.run.state()) << " at tick " << s.sim.ticks;
    LiveTick(s);
  }
  return ::testing::AssertionFailure() << "still " << RunStateName(s.run.state());
}

TEST(RunButtonsRandom, StepBackNeverGoesForwardAndEveryStateCanBeLeft) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Session s;
    s.history.settings.interval = 25;
    s.sim.circuit().Place(PaletteBySlot(Circuit::kMcuSlot));
    s.CircuitChanged();
    std::mt19937 random(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int op = 0; op < 300; ++op) {
      const int what = pick(10);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", press " + std::to_string(op) + ": " +
                   std::to_string(what));
      switch (what) {
        case 0:
          for (int n = pick(40); n > 0; --n) LiveTick(s);
          break;
        case 1:
          s.run.Run(kProgram);
          break;
        case 2:
          s.run.Pause();
          break;
        case 3:
          s.run.Continue();
          break;
        case 4:
          s.run.Stop();
          break;
        case 5:
          s.run.Step(kProgram);
          LiveTick(s);
          break;
        case 6: {
          // The window offers Step Back unless the run goes on.
          if (s.run.state() == RunState::Running) break;
          const uint64_t before = s.sim.ticks;
          if (s.StepBack()) {
            ASSERT_LT(s.sim.ticks, before);
            Shown(s);
          }
          break;
        }
        case 7: {
          if (s.history.empty()) break;
          const uint64_t first = s.history.first(), last = s.history.last();
          const uint64_t to =
              first + std::uniform_int_distribution<uint64_t>(0, last - first)(random);
          std::string error;
          ASSERT_TRUE(s.GoTo(to, error)) << error;
          ASSERT_EQ(s.sim.ticks, to);
          Shown(s);
          break;
        }
        case 8:
          s.EndRun();
          break;
        case 9:
          ASSERT_TRUE(CanBeLeft(s));
          break;
      }
    }
    ASSERT_TRUE(CanBeLeft(s)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace ovel
