#include "midi/music_string.h"

#include <gtest/gtest.h>

#include <functional>

#include "midi_test_text.h"

namespace ovel::midi {
namespace {

using testing::TuneText;

struct Case {
  const char* music;
  const char* events;  // TuneText of the sorted events
  bool chord;
  std::function<void(MidiProperties&)> setUp = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.music;
}

class MusicStringEvents : public ::testing::TestWithParam<Case> {};

TEST_P(MusicStringEvents, BecomeSortedTuneEvents) {
  const Case& c = GetParam();
  MidiProperties props;
  if (c.setUp) c.setUp(props);
  const ParsedMusic parsed = ParseMusicString(c.music, props);
  EXPECT_EQ(TuneText(parsed.tune.events), c.events) << c.music;
  EXPECT_EQ(parsed.tune.chord, c.chord) << c.music;
}

INSTANTIATE_TEST_SUITE_P(
    Notes, MusicStringEvents,
    ::testing::Values(
        // Middle C of the generator is octave 4 times twelve.
        Case{"C4;24", "0 on c0 48, 24 off c0 48", true},
        // A bare name takes the octave and length of the properties.
        Case{"C", "0 on c0 48, 50 off c0 48", true},
        Case{"C", "0 on c0 84, 7 off c0 84", true,
             [](MidiProperties& p) {
               p.SetOctave(7);
               p.SetDuration(7);
               p.SetNote(mgE);  // only Play uses Note
             }},
        Case{"C#5;10", "0 on c0 61, 10 off c0 61", true},
        Case{"c4;24", "0 on c0 48, 24 off c0 48", true},
        Case{"  c 4 ; 2 4 ", "0 on c0 48, 24 off c0 48", true},
        Case{"N60;30", "0 on c0 60, 30 off c0 60", true},
        Case{"N0;1,N127;1", "0 on c0 0, 0 on c0 127, 1 off c0 0, 1 off c0 127", true},
        // All 22 names, each with its semitone above C (octave 0).
        Case{"C0;1,C+0;1,C#0;1,D0;1,D-0;1,D+0;1,D#0;1,E0;1,E-0;1,F0;1,F+0;1",
             "0 on c0 0, 0 on c0 1, 0 on c0 1, 0 on c0 2, 0 on c0 1, 0 on c0 3, 0 on c0 3, "
             "0 on c0 4, 0 on c0 3, 0 on c0 5, 0 on c0 6, 1 off c0 0, 1 off c0 1, 1 off c0 1, "
             "1 off c0 2, 1 off c0 1, 1 off c0 3, 1 off c0 3, 1 off c0 4, 1 off c0 3, "
             "1 off c0 5, 1 off c0 6",
             true},
        Case{"F#0;1,G0;1,G-0;1,G+0;1,G#0;1,A0;1,A-0;1,A+0;1,A#0;1,B0;1,B-0;1",
             "0 on c0 6, 0 on c0 7, 0 on c0 6, 0 on c0 8, 0 on c0 8, 0 on c0 9, 0 on c0 8, "
             "0 on c0 10, 0 on c0 10, 0 on c0 11, 0 on c0 10, 1 off c0 6, 1 off c0 7, "
             "1 off c0 6, 1 off c0 8, 1 off c0 8, 1 off c0 9, 1 off c0 8, 1 off c0 10, "
             "1 off c0 10, 1 off c0 11, 1 off c0 10",
             true},
        // Octave 10 reaches note 127 and no further.
        Case{"G10;5,G#10;5", "0 on c0 127, 5 off c0 127", true}));

INSTANTIATE_TEST_SUITE_P(
    Timing, MusicStringEvents,
    ::testing::Values(
        Case{"0;C4;50,0;E4;50,0;G4;50",
             "0 on c0 48, 0 on c0 52, 0 on c0 55, 50 off c0 48, 50 off c0 52, 50 off c0 55", true},
        // The next note's on and the previous note's off share tick 24: off first.
        Case{"C4;24,24;D4;24", "0 on c0 48, 24 off c0 48, 24 on c0 50, 48 off c0 50", false},
        Case{"C4;24,24;C4;24", "0 on c0 48, 24 off c0 48, 24 on c0 48, 48 off c0 48", false},
        // The time is carried to elements that leave it out.
        Case{"C4;10,20;D4;10,E4",
             "0 on c0 48, 10 off c0 48, 20 on c0 50, 30 off c0 50, "
             "40 on c0 52, 50 off c0 52",
             false},
        // The duration is carried; 0 keeps the one in force.
        Case{"C4;30,,E", "0 on c0 48, 0 on c0 52, 30 off c0 48, 30 off c0 52", true},
        Case{"C4;30,D4;0", "0 on c0 48, 0 on c0 50, 30 off c0 48, 30 off c0 50", true},
        Case{"C4;0", "0 on c0 48, 50 off c0 48", true},
        // A second length breaks the chord.
        Case{"C4;50,C4;30", "0 on c0 48, 0 on c0 48, 30 off c0 48, 50 off c0 48", false},
        Case{"C4,E4,G4",
             "0 on c0 48, 0 on c0 52, 0 on c0 55, 50 off c0 48, 50 off c0 52, "
             "50 off c0 55",
             true},
        // The octave is carried to names without one.
        Case{"C5;10,D;10,E3;10,F;10",
             "0 on c0 60, 0 on c0 62, 0 on c0 40, 0 on c0 41, 10 off c0 60, 10 off c0 62, "
             "10 off c0 40, 10 off c0 41",
             true},
        // The PLAY statement's rest (I0) and notes in sequence.
        Case{"I0;48,48;C4;24", "0 pc c0 0, 48 on c0 48, 72 off c0 48", false},
        Case{"C4;36,36;D4;60", "0 on c0 48, 36 off c0 48, 36 on c0 50, 96 off c0 50", false}));

INSTANTIATE_TEST_SUITE_P(
    Instruments, MusicStringEvents,
    ::testing::Values(
        Case{"I40;0", "0 pc c0 40", true},
        // Program changes come before notes of the same tick.
        Case{"C4;10,0;I40;10", "0 pc c0 40, 0 on c0 48, 10 off c0 48", true},
        // The instrument's element takes the default length, the note another.
        Case{"I40;0,C4;10", "0 pc c3 40, 0 on c3 48, 10 off c3 48", false,
             [](MidiProperties& p) { p.SetChannel(3); }},
        // A percussion sound turns every note into that sound on channel 9.
        Case{"I128;0,C4;10,10;D4;10",
             "0 pc c9 128, 0 on c9 128p, 10 off c9 128p, 10 on c9 128p, 20 off c9 128p", false},
        // A melodic instrument returns to the selected channel.
        Case{"I130;0,C4;10,10;I1;0,0;E4;10",
             "0 pc c9 130, 0 on c9 130p, 10 pc c0 1, 10 off c9 130p, 10 on c0 52, 20 off c0 52",
             false},
        // A percussion instrument in the properties starts in percussion mode.
        Case{"C4;10", "0 on c9 131p, 10 off c9 131p", true,
             [](MidiProperties& p) { p.SetInstrument(131); }},
        // With channel 9 selected, notes choose the drums and instruments are ignored.
        Case{"I40;0,N38;10,10;I130;0,0;N42;10",
             "0 on c9 38, 10 off c9 38, 10 on c9 42, 20 off c9 42", false,
             [](MidiProperties& p) { p.SetChannel(9); }}));

struct Skip {
  const char* music;
  const char* events;
  const char* reasonPart;  // part of the first skipped element's reason
};

void PrintTo(const Skip& c, std::ostream* os) {
  *os << c.music;
}

class SkippedElements : public ::testing::TestWithParam<Skip> {};

TEST_P(SkippedElements, SoundNothingAndKeepTheTime) {
  const Skip& c = GetParam();
  const ParsedMusic parsed = ParseMusicString(c.music, MidiProperties());
  EXPECT_EQ(TuneText(parsed.tune.events), c.events) << c.music;
  ASSERT_FALSE(parsed.skipped.empty()) << c.music;
  EXPECT_NE(parsed.skipped.front().reason.find(c.reasonPart), std::string::npos)
      << c.music << ": " << parsed.skipped.front().reason;
}

INSTANTIATE_TEST_SUITE_P(
    Music, SkippedElements,
    ::testing::Values(
        Skip{"H4;10", "", "unknown note name 'H'"},
        Skip{"H4;10,10;C4;5", "10 on c0 48, 15 off c0 48", "unknown note name"},
        Skip{"C-4;10", "", "unknown note name 'C-'"}, Skip{"E#;10", "", "unknown note name 'E#'"},
        Skip{"C11;10", "", "octave"}, Skip{"C4X;10", "", "octave"},
        Skip{"B10;10", "", "above MIDI note 127"}, Skip{"N128;10", "", "outside 0..127"},
        Skip{"N-1;10", "", "outside 0..127"}, Skip{"I175;0", "", "outside 0..174"},
        Skip{"X;10", "", "unknown note name"}, Skip{"0;;10", "", "no note"},
        Skip{"5", "", "no note"}, Skip{"1X;C4;10", "", "time"}, Skip{"0;C4;1X", "", "duration"},
        Skip{"0;C4;10;5", "", "duration"}, Skip{"0;C4;-5", "", "duration"},
        Skip{"99999999999;C4;10", "", "time"}, Skip{"C4;268435456", "", "longer than"},
        Skip{"C4;200000000,200000000;C4;10,200000000;C4;10",
             "0 on c0 48, 200000000 off c0 48, 200000000 on c0 48, 200000010 off c0 48",
             "longer than"}));

TEST(MusicString, SkippedElementsAreNamedByPositionAndText) {
  const ParsedMusic parsed = ParseMusicString("C4;10,,h4;5", MidiProperties());
  ASSERT_EQ(parsed.skipped.size(), 1u);
  EXPECT_EQ(parsed.skipped[0].index, 2);
  EXPECT_EQ(parsed.skipped[0].element, "H4;5");
}

TEST(MusicString, EmptyAndBlankStringsSoundNothingAndReportNothing) {
  for (const char* music : {"", "   ", ",,,", " , "}) {
    const ParsedMusic parsed = ParseMusicString(music, MidiProperties());
    EXPECT_TRUE(parsed.tune.events.empty()) << music;
    EXPECT_TRUE(parsed.skipped.empty()) << music;
  }
}

TEST(MusicString, ASkippedElementStillSetsTheCarriedTimeAndOctave) {
  // "20;H4;5" sounds nothing, yet the next element starts 20 ticks after the
  // last one that sounded.
  const ParsedMusic parsed = ParseMusicString("20;H4;5,D;5", MidiProperties());
  EXPECT_EQ(TuneText(parsed.tune.events), "20 on c0 50, 25 off c0 50");
  // An out-of-range note still moves the current octave.
  const ParsedMusic high = ParseMusicString("B10;5,C;5", MidiProperties());
  EXPECT_EQ(TuneText(high.tune.events), "0 on c0 120, 5 off c0 120");
}

TEST(MusicString, TheChannelInUseIsWhereTheLastInstrumentLeftIt) {
  MidiProperties props;
  props.SetChannel(2);
  EXPECT_EQ(ParseMusicString("C4", props).tune.channelInUse, 2);
  EXPECT_EQ(ParseMusicString("I129;0,C4", props).tune.channelInUse, 9);
  EXPECT_EQ(ParseMusicString("I129;0,C4,I3;0", props).tune.channelInUse, 2);
  props.SetInstrument(140);
  EXPECT_EQ(ParseMusicString("C4", props).tune.channelInUse, 9);
}

TEST(MusicString, ANegativeDefaultDurationSoundsNothing) {
  MidiProperties props;
  props.SetDuration(-5);
  const ParsedMusic parsed = ParseMusicString("C4;0,D4", props);
  EXPECT_TRUE(parsed.tune.events.empty());
  EXPECT_EQ(parsed.skipped.size(), 2u);
}

}  // namespace
}  // namespace ovel::midi
