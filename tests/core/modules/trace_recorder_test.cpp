/*
 * Drives a TraceRecorder by hand and reads back its state, points, segments, page and version. The
 * tests that record call Run first; each Append then adds one point to all channels at once, and
 * the number of points decides which page Run and Append show. Later checks build on earlier steps
 * of the same test, so the order of calls inside a test is part of what it proves.
 */
#include "modules/trace_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ovel {
namespace {

using State = TraceRecorder::State;
using Page = TraceRecorder::Page;

// The signal list needs one entry per channel, so its size comes from the recorder; all channels
// get the same value.
void AppendLevel(TraceRecorder& r, double v, int times = 1) {
  std::vector<NetSignal> s(static_cast<size_t>(r.channels()), NetSignal{SignalKind::Level, v});
  for (int i = 0; i < times; ++i) r.Append(s);
}

TEST(TraceRecorder, ButtonsFollowTheWindowStates) {
  TraceRecorder r(8);
  struct Expect {
    State state;
    bool run, stop, clear;
  };
  auto check = [&r](Expect e) {
    EXPECT_EQ(r.state(), e.state);
    EXPECT_EQ(r.RunEnabled(), e.run);
    EXPECT_EQ(r.StopEnabled(), e.stop);
    EXPECT_EQ(r.ClearEnabled(), e.clear);
    EXPECT_EQ(r.Sampling(), e.state == State::Sampling);
  };
  check({State::Idle, true, false, false});
  EXPECT_FALSE(r.Stop());
  EXPECT_FALSE(r.Clear());
  EXPECT_TRUE(r.Run());
  check({State::Sampling, false, true, false});
  EXPECT_FALSE(r.Run());
  EXPECT_FALSE(r.Clear());
  EXPECT_TRUE(r.Stop());
  check({State::Stopped, true, false, true});
  EXPECT_TRUE(r.Clear());
  check({State::Stopped, true, false, true});  // Clear keeps the stopped state
}

TEST(TraceRecorder, PointsAreValuesOrGapsNumberedFromZero) {
  TraceRecorder r(5);
  r.Run();
  using K = SignalKind;
  // The position in the list is the channel. Pulse kinds are recorded by their value just like
  // levels, while Conflict and Open become gaps although they carry 0.0, so a gap stays distinct
  // from a real zero such as channel 0 at tick 1.
  const std::vector<NetSignal> tick0 = {{K::Level, 1.0},
                                        {K::ServoPulse, 0.25},
                                        {K::MotorPulse, 0.75},
                                        {K::Conflict, 0.0},
                                        {K::Open, 0.0}};
  const std::vector<NetSignal> tick1 = {
      {K::Level, 0.0}, {K::Level, 0.3}, {K::Open, 0.0}, {K::Level, 1.0}, {K::MotorPulse, 0.5}};
  r.Append(tick0);
  r.Append(tick1);
  ASSERT_EQ(r.count(), 2u);
  EXPECT_EQ(r.ValueAt(0, 0), 1.0);
  EXPECT_EQ(r.ValueAt(1, 0), 0.25);
  EXPECT_EQ(r.ValueAt(2, 0), 0.75);
  EXPECT_TRUE(std::isnan(r.ValueAt(3, 0)));  // conflict
  EXPECT_TRUE(std::isnan(r.ValueAt(4, 0)));  // open
  EXPECT_EQ(r.ValueAt(0, 1), 0.0);
  EXPECT_EQ(r.ValueAt(1, 1), 0.3);
  EXPECT_TRUE(std::isnan(r.ValueAt(2, 1)));
  EXPECT_EQ(r.ValueAt(3, 1), 1.0);
  EXPECT_EQ(r.ValueAt(4, 1), 0.5);
  EXPECT_TRUE(std::isnan(r.ValueAt(0, 2)));  // not recorded yet
  EXPECT_TRUE(std::isnan(r.ValueAt(5, 0)));  // no such channel
}

TEST(TraceRecorder, StepTraceKeepsOnlyChanges) {
  TraceRecorder r(1);
  r.Run();
  AppendLevel(r, 1.0, 500);
  AppendLevel(r, 0.0, 500);
  // Points 0 to 499 share one segment and 500 to 999 the next. A segment holds its value until the
  // following one starts, so point 499 still reads 1.0.
  ASSERT_EQ(r.segments(0).size(), 2u);
  EXPECT_EQ(r.segments(0)[1].start, 500u);
  EXPECT_EQ(r.ValueAt(0, 499), 1.0);
  EXPECT_EQ(r.ValueAt(0, 999), 0.0);
}

TEST(TraceRecorder, PagesMoveByAHundred) {
  TraceRecorder r(1);
  EXPECT_EQ(r.page(), (Page{0, 100}));
  r.Run();
  // The page follows the number of the next point: after 99 points that is 99, still on the first
  // page, and one more makes it 100 and turns the page.
  AppendLevel(r, 1.0, 99);
  EXPECT_EQ(r.page(), (Page{0, 100}));
  AppendLevel(r, 1.0);
  EXPECT_EQ(r.page(), (Page{100, 200}));
  AppendLevel(r, 1.0, 100);
  EXPECT_EQ(r.page(), (Page{200, 300}));
  AppendLevel(r, 1.0, 50);
  // Scrolled back while stopped; Run returns to the page of the next point.
  r.Stop();
  r.SetPage({0, 100});
  EXPECT_EQ(r.page(), (Page{0, 100}));
  r.Run();
  // With 250 points recorded the next is number 250, which falls in 200 to 300.
  EXPECT_EQ(r.page(), (Page{200, 300}));
  // Clear while stopped empties the trace; the next Run starts at 0-100 again.
  r.Stop();
  r.Clear();
  EXPECT_EQ(r.count(), 0u);
  EXPECT_TRUE(r.segments(0).empty());
  EXPECT_EQ(r.page(), (Page{0, 100}));
  r.Run();
  EXPECT_EQ(r.page(), (Page{0, 100}));
}

TEST(TraceRecorder, VersionMovesWithEveryVisibleChange) {
  TraceRecorder r(1);
  uint64_t v = r.version();
  // Each call also takes the current version as the new reference, so it reports only what changed
  // since the previous call.
  auto moved = [&] {
    const bool m = r.version() != v;
    v = r.version();
    return m;
  };
  r.Run();
  EXPECT_TRUE(moved());
  AppendLevel(r, 1.0);
  EXPECT_TRUE(moved());
  AppendLevel(r, 1.0);  // same value: still a new point to draw
  EXPECT_TRUE(moved());
  r.Stop();
  EXPECT_TRUE(moved());
  r.SetPage({50, 150});
  EXPECT_TRUE(moved());
  r.SetPage({50, 150});
  EXPECT_FALSE(moved());
  r.SetPage({10, 10});  // empty range refused
  EXPECT_FALSE(moved());
  EXPECT_FALSE(r.Stop());
  EXPECT_FALSE(moved());
}

TEST(TraceRecorder, LongRecordingsKeepBoundedMemory) {
  // The second argument bounds the segments of a channel. Channel 0 changes at each point and
  // needs one segment per point, so 64 segments reach back to point 936 at most, hence the 900
  // below. Channel 1 needs a single segment, yet loses the same early points.
  TraceRecorder r(2, 64);
  r.Run();
  for (int i = 0; i < 1000; ++i) {
    const std::vector<NetSignal> s = {{SignalKind::Level, static_cast<double>(i % 2)},
                                      {SignalKind::Level, 0.5}};
    r.Append(s);
  }
  EXPECT_EQ(r.count(), 1000u);
  EXPECT_LE(r.segments(0).size(), 64u);
  EXPECT_EQ(r.segments(1).size(), 1u);
  EXPECT_GT(r.firstKept(), 900u);
  EXPECT_TRUE(std::isnan(r.ValueAt(1, 0)));  // dropped for every channel alike
  for (uint64_t i = r.firstKept(); i < 1000; ++i) {
    EXPECT_EQ(r.ValueAt(0, i), static_cast<double>(i % 2)) << i;
    EXPECT_EQ(r.ValueAt(1, i), 0.5);
  }
  // Dropped points still count, so the page is that of point 1000.
  EXPECT_EQ(r.page(), (Page{1000, 1100}));
}

}  // namespace
}  // namespace ovel
