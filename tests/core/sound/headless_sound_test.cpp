/*
 * Drives the headless sound through simulated time and checks when sounds end and what is logged
 * about them. The tests move time with Advance, which takes an absolute time, not a step, so an
 * expected end is the start time plus a length. Tunes get that length from the callback given to
 * the constructor, clock announcements from their seconds per word. started() then lists what was
 * begun, in order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "sound/headless_sound.h"

namespace ovel {
namespace {

// Gives the same length whatever the tune text, so a test picks it without depending on the
// notation.
HeadlessSound::TuneLength Fixed(double seconds) {
  return [seconds](const std::string&) { return seconds; };
}

TEST(HeadlessSound, TunePlaysForItsLengthInSimulatedTime) {
  HeadlessSound sound(Fixed(0.5));
  sound.Advance(1.0);
  sound.SetTick(99);
  EXPECT_FALSE(sound.TunePlaying());
  // Starts at 1.0 with length 0.5, so it ends at 1.5.
  EXPECT_TRUE(sound.PlayTune("C4;50"));
  EXPECT_TRUE(sound.TunePlaying());
  // Time built up from 10 ms steps, as the runner does, ends exactly at 1.5 s.
  double now = 1.0;
  for (int i = 0; i < 49; ++i) now += 0.01;
  sound.Advance(now);
  EXPECT_TRUE(sound.TunePlaying());
  sound.Advance(now + 0.01);
  EXPECT_FALSE(sound.TunePlaying());
  ASSERT_EQ(sound.started().size(), 1u);
  EXPECT_EQ(sound.started()[0].tick, 99u);
  EXPECT_EQ(sound.started()[0].kind, SoundKind::Tune);
  EXPECT_EQ(sound.started()[0].text, "C4;50");
}

TEST(HeadlessSound, BadTuneLengthsCountAsSilence) {
  for (double bad :
       {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    // Taken as given, infinity would never end and NaN would make every ordering comparison false.
    HeadlessSound sound(Fixed(bad));
    sound.PlayTune("x");
    EXPECT_FALSE(sound.TunePlaying()) << bad;
  }
  HeadlessSound none(nullptr);
  none.PlayTune("C4;50");
  EXPECT_FALSE(none.TunePlaying());
}

TEST(HeadlessSound, ClockLastsItsWordsAndRunsOneAtATime) {
  HeadlessSound sound(Fixed(0), 0.5);
  const std::vector<std::string> words{"XZ", "SHANGWU", "9", "DIAN", "ZHENG"};
  EXPECT_TRUE(sound.StartClock(words));
  EXPECT_EQ(sound.ClockRunning(), 1);
  sound.Advance(1.0);
  // Refused while the first runs, and not logged: three calls leave two entries.
  EXPECT_FALSE(sound.StartClock({"XZ"}));
  sound.Advance(2.49);
  EXPECT_EQ(sound.ClockRunning(), 1);
  sound.Advance(2.5);
  EXPECT_EQ(sound.ClockRunning(), 0);
  EXPECT_TRUE(sound.StartClock({"XZ"}));
  ASSERT_EQ(sound.started().size(), 2u);
  EXPECT_EQ(sound.started()[0].words, words);
  EXPECT_EQ(sound.started()[0].kind, SoundKind::Clock);
}

TEST(HeadlessSound, PhraseCutsOffTheSoundingClockWord) {
  HeadlessSound sound(Fixed(0), 1.0);
  sound.StartClock({"XZ", "XIAWU", "LIANG", "DIAN"});  // would end at 4.0
  sound.Advance(1.25);                                 // inside the second word
  sound.PlayPhrase("M_01WAV", false);
  // The second word stops now; the last two follow: 1.25 + 2.0.
  sound.Advance(3.2);
  // The phrase shortens the announcement but does not end it.
  EXPECT_EQ(sound.ClockRunning(), 1);
  sound.Advance(3.25);
  EXPECT_EQ(sound.ClockRunning(), 0);
  ASSERT_EQ(sound.started().size(), 2u);
  EXPECT_EQ(sound.started()[1].kind, SoundKind::Phrase);
  EXPECT_EQ(sound.started()[1].text, "M_01WAV");
  EXPECT_STREQ(SoundKindName(sound.started()[1].kind), "phrase");
}

}  // namespace
}  // namespace ovel
