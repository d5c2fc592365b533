/*
 * Tests that a clock announcement speaks its words one after another on a thread of its own, and
 * that a second one is refused until the first has ended. The speaking function is passed in, so a
 * gate that blocks inside a word can hold the announcement at a known point. The gate is declared
 * before the announcer, because the announcer's thread uses it until the destructor has joined.
 */
#include "audio/clock_announcer.h"

#include <gtest/gtest.h>

#include <condition_variable>

#include "audio_test_support.h"

namespace ovel::audio {
namespace {

// Words that end only when the test lets them.
class Gate {
 public:
  // Runs on the announcer's thread. It notes the word first, so a test can see it while it is
  // still being said, then blocks until the gate opens or cancel is set.
  void Say(const std::string& word, const std::atomic<bool>& cancel) {
    std::unique_lock lock(mutex_);
    said_.push_back(word);
    changed_.notify_all();
    // The announcer does not signal cancellation; a word polls for it.
    while (!open_ && !cancel) changed_.wait_for(lock, std::chrono::milliseconds(10));
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Returns a copy made under the lock, as the other thread may be adding words.
  std::vector<std::string> said() {
    std::lock_guard lock(mutex_);
    return said_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> said_;
  // Guarded by mutex_. Once set it stays set, so later words return at once.
  bool open_ = false;
};

TEST(ClockAnnouncer, SpeaksTheWordsInOrderThenStops) {
  Gate gate;
  ClockAnnouncer clock([&](const std::string& w, const std::atomic<bool>& c) { gate.Say(w, c); });
  EXPECT_EQ(clock.Running(), 0);
  ASSERT_TRUE(clock.Start({"XZ", "XIAWU", "LIANG", "DIAN", "0", "5", "FEN"}));
  EXPECT_EQ(clock.Running(), 1);
  ASSERT_TRUE(testing::WaitFor([&] { return gate.said().size() == 1; }));
  // The first word is still being said: the others wait for it.
  EXPECT_EQ(gate.said(), (std::vector<std::string>{"XZ"}));
  EXPECT_EQ(clock.Running(), 1);
  gate.Open();
  ASSERT_TRUE(testing::WaitFor([&] { return clock.Running() == 0; }));
  EXPECT_EQ(gate.said(),
            (std::vector<std::string>{"XZ", "XIAWU", "LIANG", "DIAN", "0", "5", "FEN"}));
}

TEST(ClockAnnouncer, AtMostOneAnnouncementAtATime) {
  Gate gate;
  ClockAnnouncer clock([&](const std::string& w, const std::atomic<bool>& c) { gate.Say(w, c); });
  ASSERT_TRUE(clock.Start({"XZ"}));
  EXPECT_FALSE(clock.Start({"ZHENG"}));
  EXPECT_EQ(clock.Running(), 1);
  gate.Open();
  ASSERT_TRUE(testing::WaitFor([&] { return clock.Running() == 0; }));
  // The refused word was dropped, not queued.
  EXPECT_EQ(gate.said(), (std::vector<std::string>{"XZ"}));
  // Once it has ended, the next one starts.
  EXPECT_TRUE(clock.Start({"ZHENG"}));
  ASSERT_TRUE(testing::WaitFor([&] { return clock.Running() == 0; }));
  EXPECT_EQ(gate.said().back(), "ZHENG");
}

TEST(ClockAnnouncer, DestroyingItEndsTheWordThatIsBeingSaid) {
  Gate gate;
  {
    ClockAnnouncer clock([&](const std::string& w, const std::atomic<bool>& c) { gate.Say(w, c); });
    ASSERT_TRUE(clock.Start({"XZ", "SHI"}));
    ASSERT_TRUE(testing::WaitFor([&] { return gate.said().size() == 1; }));
  }  // joins without the gate ever opening
  // Cancelling ends XZ and also keeps SHI from starting.
  EXPECT_EQ(gate.said(), (std::vector<std::string>{"XZ"}));
}

TEST(ClockAnnouncer, AnEmptyAnnouncementEndsAtOnce) {
  ClockAnnouncer clock([](const std::string&, const std::atomic<bool>&) {});
  ASSERT_TRUE(clock.Start({}));
  EXPECT_TRUE(testing::WaitFor([&] { return clock.Running() == 0; }));
}

}  // namespace
}  // namespace ovel::audio
