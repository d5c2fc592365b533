// A view fed by MessageFeed shows what the run's pane holds: a contiguous tail of at most its
// limit, a mark that counts exactly the lines before it, and every new line once.
#include "sim/message_feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovel::testing {
namespace {

// A pane as the desktop keeps it: the mark (0 = none) and the lines it shows.
struct View {
  uint64_t dropped = 0;
  std::vector<std::string> lines;
  int rebuilds = 0;
  void Apply(const MessageFeed::Update& u) {
    if (u.rebuild) {
      ++rebuilds;
      dropped = u.dropped;
      lines.clear();
    }
    for (std::string_view l : u.lines) lines.emplace_back(l);
  }
};

// The view holds the run's lines dropped .. count, in order, nothing missing or repeated.
void ExpectShowsTheTail(const View& v, const RunControl& run, size_t limit) {
  ASSERT_LE(v.lines.size(), limit);
  ASSERT_EQ(v.dropped + v.lines.size(), run.messageCount());
  for (size_t i = 0; i < v.lines.size(); ++i)
    ASSERT_EQ(v.lines[i], std::to_string(v.dropped + i)) << i;
}

class MessageFeedTest : public ::testing::Test {
 protected:
  void Print(size_t n) {
    for (size_t i = 0; i < n; ++i) run.AddMessage(std::to_string(printed++));
  }
  Simulator sim;
  RunControl run{sim};
  size_t printed = 0;
};

TEST_F(MessageFeedTest, BatchesOfAnySizeKeepAContiguousBoundedTail) {
  constexpr size_t kLimit = 40;
  MessageFeed feed(kLimit);
  View view;
  // Batches smaller than, near and larger than the limit, as frames of a fast printer are.
  for (size_t batch : {1, 3, 7, 19, 20, 21, 39, 40, 41, 100, 0, 2, 5000, 1}) {
    Print(batch);
    view.Apply(feed.Take(run));
    ExpectShowsTheTail(view, run, kLimit);
    EXPECT_FALSE(feed.HasNews(run));
    EXPECT_TRUE(feed.Take(run).empty());
  }
  // A rebuild keeps half the limit, so line by line it comes once per half limit, not per line.
  const int before = view.rebuilds;
  for (int i = 0; i < 200; ++i) {
    Print(1);
    view.Apply(feed.Take(run));
  }
  ExpectShowsTheTail(view, run, kLimit);
  EXPECT_LE(view.rebuilds - before, 200 / int(kLimit / 2) + 1);
}

TEST_F(MessageFeedTest, ClearsAndRewindsRebuildTheView) {
  MessageFeed feed(100);
  View view;
  Print(10);
  view.Apply(feed.Take(run));
  // A rewound moment with fewer lines.
  std::vector<std::string> earlier(run.messages().begin(), run.messages().begin() + 4);
  run.SetMessages(earlier);
  MessageFeed::Update u = feed.Take(run);
  EXPECT_TRUE(u.rebuild);
  view.Apply(u);
  ExpectShowsTheTail(view, run, 100);
  // A cleared pane (Run, New, Open) and lines after it.
  run.ClearMessages();
  printed = 0;
  EXPECT_TRUE(feed.HasNews(run));
  Print(3);
  u = feed.Take(run);
  EXPECT_TRUE(u.rebuild);
  view.Apply(u);
  ExpectShowsTheTail(view, run, 100);
  EXPECT_EQ(view.dropped, 0u);
  // Someone else filled the view: the next take starts it afresh.
  feed.Forget();
  EXPECT_TRUE(feed.Take(run).rebuild);
}

TEST_F(MessageFeedTest, LinesTheRunDroppedBeforeTheViewSawThemAreCountedInTheMark) {
  MessageFeed feed(10);
  View view;
  Print(1);
  view.Apply(feed.Take(run));
  // More than the run control keeps: the view's next line is gone from it.
  Print(2 * RunControl::kKeptMessages + 5);
  ASSERT_GT(run.firstKeptMessage(), 1u);
  const MessageFeed::Update u = feed.Take(run);
  EXPECT_TRUE(u.rebuild);
  view.Apply(u);
  ExpectShowsTheTail(view, run, 10);
  EXPECT_EQ(MessageFeed::DroppedText(12), "……（前面 12 行未显示）");
}

}  // namespace
}  // namespace ovel::testing
