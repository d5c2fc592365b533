#include "sim/tick_pacer.h"

#include <gtest/gtest.h>

#include <limits>

namespace ovel {
namespace {

TEST(TickPacerTest, LateEventsAreMadeUpByTheNext) {
  TickPacer p;
  p.Start(10.0, 1000.0);  // 1 ms ticks
  EXPECT_EQ(p.Due(10.0), 0);
  EXPECT_EQ(p.Due(10.0011), 1);
  p.Ran(1, 10.0011);
  // A timer event 1.1 ms apart every time still gives exactly the rate in the long run.
  int64_t total = 1;
  for (double t = 10.0022; t < 11.0; t += 0.0011) {
    const int64_t n = p.Due(t);
    total += n;
    p.Ran(n, t);
  }
  EXPECT_NEAR(static_cast<double>(total), 1000.0, 2.0);
}

TEST(TickPacerTest, AStallIsDroppedNotBurst) {
  TickPacer p;
  p.Start(0.0, 500.0);
  const int64_t cap = p.Due(10.0);
  EXPECT_EQ(cap, 25);  // 50 ms of 2 ms ticks
  p.Ran(cap, 10.0);
  EXPECT_EQ(p.Due(10.0), 0);  // counting starts afresh at the end of the stall
  EXPECT_EQ(p.Due(10.010), 5);
}

TEST(TickPacerTest, SlowRatesWaitForTheirTick) {
  TickPacer p;
  p.Start(0.0, 10.0);  // 1/10 of 100 ticks per second
  EXPECT_EQ(p.Due(0.099), 0);
  EXPECT_EQ(p.Due(0.1), 1);
  p.Ran(1, 0.1);
  EXPECT_EQ(p.Due(0.15), 0);
  EXPECT_EQ(p.Due(0.2), 1);
}

TEST(TickPacerTest, UnpacedHasNoLimit) {
  TickPacer p;
  p.Start(0.0, 0.0);
  EXPECT_FALSE(p.paced());
  EXPECT_EQ(p.Due(0.0), std::numeric_limits<int64_t>::max());
}

TEST(TickPacerTest, SpeedsAsWritten) {
  const struct {
    const char* text;
    std::optional<double> factor;
  } cases[] = {{"1/10", 0.1},  {"1/4", 0.25}, {"1", 1.0},   {"100", 100.0}, {"max", 0.0},
               {"0.25", 0.25}, {"3", 3.0},    {"0", {}},    {"-2", {}},     {"", {}},
               {"fast", {}},   {"2x", {}},    {"1001", {}}, {"1/3", {}},    {"nan", {}}};
  for (const auto& c : cases) EXPECT_EQ(ParseSpeed(c.text), c.factor) << c.text;
}

}  // namespace
}  // namespace ovel
