/*
 * Checks the playing time computed from a music string: the tick of the last event times 10 ms, or
 * no value when nothing was parsed into an event.
 */
#include "midi/tune_length.h"

#include <gtest/gtest.h>

namespace ovel::midi {
namespace {

TEST(TuneLength, TenMillisecondsPerTickToTheLastEvent) {
  struct Row {
    const char* music;
    double seconds;
  };
  // The latest end counts, not the last start: the chord ending at 50, 50 and 80 lasts 0.8 s.
  // I40;0 has an event at tick 0, so it gives 0.0 and not nullopt.
  for (const Row& r :
       {Row{"C4;24", 0.24}, Row{"C4;24,24;D4;24", 0.48}, Row{"C", 0.5}, Row{"C4;36,36;D4;60", 0.96},
        Row{"I0;48,48;C4;24", 0.72}, Row{"0;C4;50,0;E4;50,0;G4;80", 0.8}, Row{"I40;0", 0.0}}) {
    const std::optional<double> s = TuneLengthSeconds(r.music);
    ASSERT_TRUE(s.has_value()) << r.music;
    EXPECT_NEAR(*s, r.seconds, 1e-9) << r.music;
  }
}

TEST(TuneLength, NothingForATuneThatSoundsNothing) {
  EXPECT_EQ(TuneLengthSeconds("H4;10"), std::nullopt);
  EXPECT_EQ(TuneLengthSeconds(""), std::nullopt);
}

TEST(TuneLength, FollowsTheProperties) {
  MidiProperties props;
  props.SetDuration(200);
  // Without times both notes start at 0, so 200 ticks, not 400.
  EXPECT_NEAR(*TuneLengthSeconds("C,D", props), 2.0, 1e-9);
  // A glide lies inside its note.
  props.SetPitchBend(120);
  EXPECT_NEAR(*TuneLengthSeconds("C", props), 2.0, 1e-9);
}

}  // namespace
}  // namespace ovel::midi
