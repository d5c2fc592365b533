/*
 * Checks how a tune becomes a flat list of timed MIDI messages. A music string or a single note is
 * first turned into a Tune; BuildStream then puts a controller set-up in front, maps percussion
 * notes to drum keys and adds the steps of a pitch glide. The same properties serve both stages:
 * the parser takes default octave, length and channel from them, the stream its controllers and
 * glide. Deltas count ticks since the previous event.
 */
#include "midi/midi_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "midi/music_string.h"
#include "midi/note_tune.h"
#include "midi_test_text.h"

namespace ovel::midi {
namespace {

using testing::StreamText;

// Twelve messages for the selected channel plus three that repeat reset, pan and volume on channel
// 9, where percussion sounds. The table tests start comparing at this index.
constexpr size_t kSetUpEvents = 15;

std::vector<StreamEvent> StreamOf(const char* music, const MidiProperties& props) {
  return BuildStream(ParseMusicString(music, props).tune, props);
}

// Volume 50 gives 50 * 127 / 100 = 63 (3F), reverb 40 gives 50 (32). Controllers 64 and 65 at 0
// select the bend range and 06 sets it to 12 semitones; 7F in both then deselects it, so a later
// data entry cannot change it.
TEST(MidiStream, TheControllerSetUpCarriesTheProperties) {
  MidiProperties props;
  props.SetChannel(2);
  props.SetVolume(50);
  props.SetPan(-100);
  props.SetModulation(100);
  props.SetSustain(true);
  props.SetReverb(40);
  props.SetChorus(1);
  const std::vector<StreamEvent> s = StreamOf("C4;10", props);
  ASSERT_GT(s.size(), kSetUpEvents);
  EXPECT_EQ(StreamText({s.begin(), s.begin() + kSetUpEvents}),
            "+0 B2 79 00, +0 B9 79 00, +0 B2 64 00, +0 B2 65 00, +0 B2 06 0C, +0 B2 64 7F, "
            "+0 B2 65 7F, +0 B2 0A 01, +0 B9 0A 01, +0 B2 01 7F, +0 B2 07 3F, +0 B9 07 3F, "
            "+0 B2 40 7F, +0 B2 5B 32, +0 B2 5D 01");
}

TEST(MidiStream, PanAndVolumeScaleWithIntegerDivision) {
  struct Row {
    int value;
    int pan;     // controller 10
    int volume;  // controller 7 (for values 0…100)
  };
  // Pan fits 64 + value * 63 / 100, truncated toward zero: -50 gives 64 - 31 = 33, while -1 and 1
  // both stay at 64. SetVolume raises the negative values to 0.
  for (const Row& r : {Row{-100, 1, 0}, Row{-50, 33, 0}, Row{-1, 64, 0}, Row{0, 64, 0},
                       Row{1, 64, 1}, Row{50, 95, 63}, Row{99, 126, 125}, Row{100, 127, 127}}) {
    MidiProperties props;
    props.SetPan(r.value);
    props.SetVolume(r.value);
    const std::vector<StreamEvent> s = StreamOf("C4", props);
    // Set-up positions 7 and 8 are pan on the selected channel and on channel 9; modulation lies
    // between them and volume at 10.
    EXPECT_EQ(s[7].data1, 10);
    EXPECT_EQ(s[7].data2, r.pan) << r.value;
    EXPECT_EQ(s[8].data2, r.pan) << r.value;
    EXPECT_EQ(s[10].data1, 7);
    EXPECT_EQ(s[10].data2, r.volume) << r.value;
  }
}

struct Case {
  const char* music;
  const char* events;  // StreamText after the controller set-up
  std::function<void(MidiProperties&)> setUp = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.music;
}

class StreamEvents : public ::testing::TestWithParam<Case> {};

TEST_P(StreamEvents, FollowTheSetUp) {
  const Case& c = GetParam();
  MidiProperties props;
  if (c.setUp) c.setUp(props);
  EXPECT_EQ(StreamText(StreamOf(c.music, props), kSetUpEvents), c.events) << c.music;
}

// A note-off is a note-on with velocity 0. In C4;24,24;D4;24 the off of C4 carries the +24 and the
// on of D4 follows at +0.
INSTANTIATE_TEST_SUITE_P(
    Tunes, StreamEvents,
    ::testing::Values(
        Case{"C4;24", "+0 C0 00, +0 90 30 7F, +24 90 30 00"},
        Case{"0;C4;50,0;E4;50,0;G4;50",
             "+0 C0 00, +0 90 30 7F, +0 90 34 7F, +0 90 37 7F, +50 90 30 00, +0 90 34 00, "
             "+0 90 37 00"},
        Case{"C4;24,24;D4;24", "+0 C0 00, +0 90 30 7F, +24 90 30 00, +0 90 32 7F, +24 90 32 00"},
        // The tune's own program change replaces the one of the properties.
        Case{"I40;0,C4;10", "+0 C0 28, +0 90 30 7F, +10 90 30 00"},
        Case{"I0;48,48;C4;24", "+0 C0 00, +48 90 30 7F, +24 90 30 00"},
        Case{"C4;10", "+0 C3 28, +0 93 30 7F, +10 93 30 00",
             [](MidiProperties& p) {
               p.SetChannel(3);
               p.SetInstrument(40);
             }},
        // Percussion: program numbers above 127 go out as 127, notes as the
        // sound's key on channel 9 (128 is key 35, 174 key 81).
        Case{"I128;0,C4;10,10;D4;10",
             "+0 C9 7F, +0 99 23 7F, +10 99 23 00, +0 99 23 7F, +10 99 23 00"},
        Case{"I174;0,N60;5", "+0 C9 7F, +0 99 51 7F, +5 99 51 00"},
        Case{"C4;5", "+0 C9 7F, +0 99 25 7F, +5 99 25 00",
             [](MidiProperties& p) { p.SetInstrument(130); }},
        // With channel 9 selected the notes are the drum keys themselves.
        Case{"N38;5", "+0 C9 00, +0 99 26 7F, +5 99 26 00",
             [](MidiProperties& p) { p.SetChannel(9); }}));

// The bend starts from 8192, depth 120 is worth 8191, and the step is that total divided by the
// ticks, truncated. Over 4 ticks it is 2047, so the values run from 10239 (7F 4F) to 16380 (7C
// 7F). In the second case 5 ticks remain after the delay and half of them makes 2 steps of -4095 /
// 2 = -2047, the first at tick 6.
INSTANTIATE_TEST_SUITE_P(
    Glides, StreamEvents,
    ::testing::Values(
        // A full-depth glide over the whole note, one step per tick.
        Case{"C4;4",
             "+0 C0 00, +0 90 30 7F, +1 E0 7F 4F, +1 E0 7E 5F, +1 E0 7D 6F, +1 E0 7C 7F, "
             "+0 90 30 00",
             [](MidiProperties& p) { p.SetPitchBend(120); }},
        // Downward, starting half-way, lasting half of the rest; the note-off
        // stays at tick 10.
        Case{"C4;10", "+0 C0 00, +0 90 30 7F, +6 E0 01 30, +1 E0 02 20, +3 90 30 00",
             [](MidiProperties& p) {
               p.SetPitchBend(-60);
               p.SetPBDelay(50);
               p.SetPBDuration(50);
             }},
        // Only the chord's first note-off gets it, on the note's channel.
        Case{"0;C4;2,0;E4;2",
             "+0 C5 00, +0 95 30 7F, +0 95 34 7F, +1 E5 7F 5F, +1 E5 7E 7F, +0 95 30 00, "
             "+0 95 34 00",
             [](MidiProperties& p) {
               p.SetPitchBend(120);
               p.SetChannel(5);
             }}));

// Half of the single tick in C4;1 truncates to 0 steps, and over 10000 ticks the step 8191 / 10000
// would be 0. A bend acts on the whole channel, so notes that differ in start or length get none.
TEST(MidiStream, NoGlideWhereItCannotOrShouldNotHappen) {
  struct Row {
    const char* music;
    int pitchBend, delay, duration;
  };
  for (const Row& r : {
           Row{"C4;4", 0, 0, 100},           // no depth
           Row{"C4;4", 120, 100, 100},       // starts at the note's end
           Row{"C4;4", 120, 0, 0},           // lasts nothing
           Row{"C4;1", 120, 0, 50},          // no whole step
           Row{"C4;10000", 120, 0, 100},     // more steps than the bend has values
           Row{"C4;4,4;D4;4", 120, 0, 100},  // not a chord
           Row{"C4;4,C4;6", 120, 0, 100},    // lengths differ
       }) {
    MidiProperties props;
    props.SetPitchBend(r.pitchBend);
    props.SetPBDelay(r.delay);
    props.SetPBDuration(r.duration);
    for (const StreamEvent& e : StreamOf(r.music, props))
      EXPECT_NE(e.status & 0xF0, 0xE0) << r.music << " " << r.pitchBend << " " << r.delay;
  }
}

TEST(MidiStream, ALongGlideHasOneStepPerTickAndEndsWithTheNote) {
  MidiProperties props;
  props.SetPitchBend(120);
  const std::vector<StreamEvent> s = StreamOf("C4;5000", props);
  // Program change, note-on and note-off make the 3. The step 8191 / 5000 truncates to 1, hence
  // the last bend of 8192 + 5000.
  ASSERT_EQ(s.size(), kSetUpEvents + 3 + 5000);
  for (size_t i = kSetUpEvents + 2; i < s.size() - 1; ++i) {
    ASSERT_EQ(s[i].status, 0xE0);
    ASSERT_EQ(s[i].delta, 1u);
  }
  const StreamEvent& last = s[s.size() - 2];
  EXPECT_EQ(last.data1 | (last.data2 << 7), 8192 + 5000);
  EXPECT_EQ(s.back().delta, 0u);
  EXPECT_EQ(StreamTicks(s), 5000);
}

TEST(MidiStream, PercussionKeysAreLimitedToTheGeneralMidiDrums) {
  struct Row {
    int sound;
    int key;
  };
  // Values below 93 wrap around as unsigned and end at the top key.
  for (const Row& r : {Row{128, 35}, Row{150, 57}, Row{174, 81}, Row{200, 81}, Row{120, 35},
                       Row{93, 35}, Row{92, 81}, Row{0, 81}}) {
    // Built by hand, as the parser refuses sounds above 174. The key is sound - 93 held to 35..81:
    // 150 gives 57, 120 gives 27 and so 35. The tune has no program change, so the stream takes
    // one from the properties.
    Tune tune;
    tune.channelInUse = 9;
    tune.events = {{0, TuneEventKind::NoteOn, 9, r.sound, true},
                   {1, TuneEventKind::NoteOff, 9, r.sound, true}};
    const std::vector<StreamEvent> s = BuildStream(tune, MidiProperties());
    ASSERT_EQ(s.size(), kSetUpEvents + 3);
    EXPECT_EQ(s[kSetUpEvents + 1].data1, r.key) << r.sound;
    EXPECT_EQ(s[kSetUpEvents + 2].data1, r.key) << r.sound;
  }
}

// No element names a time, so the notes all start at tick 0: the note-ons come first, then the
// note-offs, and a cut at the end costs note-offs.
std::string RepeatedNotes(int n) {
  std::string music;
  for (int i = 0; i < n; ++i) music += i ? ",C4;1" : "C4;1";
  return music;
}

TEST(MidiStream, TheEventBlockStaysBelowSixtyFourKilobytes) {
  // 15 set-up events and a program change, then two events per note.
  const std::vector<StreamEvent> fits = StreamOf(RepeatedNotes(2722).c_str(), MidiProperties());
  // 16 + 5444 = 5460 events, one below the limit of 5461; 2723 notes would need 5462.
  EXPECT_EQ(fits.size(), kSetUpEvents + 1 + 2 * 2722);
  EXPECT_EQ(fits.size(), kMaxStreamEvents - 1);

  const std::vector<StreamEvent> full = StreamOf(RepeatedNotes(2723).c_str(), MidiProperties());
  ASSERT_EQ(full.size(), kMaxStreamEvents);
  EXPECT_LT(full.size() * kStreamEventBytes, 65536u);
  EXPECT_GE((full.size() + 1) * kStreamEventBytes, 65536u);
  // What is dropped is the end: the last note-off.
  EXPECT_EQ(StreamText({full.end() - 2, full.end()}), "+0 90 30 00, +0 90 30 00");

  const std::vector<StreamEvent> more = StreamOf(RepeatedNotes(4000).c_str(), MidiProperties());
  EXPECT_EQ(more.size(), kMaxStreamEvents);
}

TEST(MidiStream, PlayNoteAndPlay) {
  MidiProperties props;
  EXPECT_EQ(StreamText(BuildStream(MakeNoteTune(60, props), props), kSetUpEvents),
            "+0 C0 00, +0 90 3C 7F, +50 90 3C 00");
  props.SetNote(mgCsharp);
  props.SetOctave(5);
  props.SetDuration(7);
  props.SetInstrument(mgViolin);
  EXPECT_EQ(PlayedNote(props), 61);
  EXPECT_EQ(StreamText(BuildStream(MakeNoteTune(PlayedNote(props), props), props), kSetUpEvents),
            "+0 C0 28, +0 90 3D 7F, +7 90 3D 00");
}

TEST(MidiStream, PlayNoteLimitsTheNoteAndFollowsThePercussionRules) {
  struct Row {
    int note;
    int instrument;
    int channel;
    const char* events;
  };
  // Instrument 130 on channel 0 replaces note 60 by its own key, 130 - 93 = 37 (25). With channel
  // 9 selected the note itself is the key (3C), though the program still goes out as 7F.
  for (const Row& r : {
           Row{200, 0, 0, "+0 C0 00, +0 90 7F 7F, +50 90 7F 00"},
           Row{-3, 0, 0, "+0 C0 00, +0 90 00 7F, +50 90 00 00"},
           Row{60, 130, 0, "+0 C9 7F, +0 99 25 7F, +50 99 25 00"},
           Row{60, 130, 9, "+0 C9 7F, +0 99 3C 7F, +50 99 3C 00"},
           Row{40, 0, 9, "+0 C9 00, +0 99 28 7F, +50 99 28 00"},
       }) {
    MidiProperties props;
    props.SetInstrument(r.instrument);
    props.SetChannel(r.channel);
    EXPECT_EQ(StreamText(BuildStream(MakeNoteTune(r.note, props), props), kSetUpEvents), r.events)
        << r.note << " " << r.instrument << " " << r.channel;
  }
}

TEST(MidiStream, PlayNoteWithANegativeDurationMakesNoTune) {
  MidiProperties props;
  props.SetDuration(-1);
  EXPECT_TRUE(MakeNoteTune(60, props).events.empty());
  // Zero is accepted, unlike -1: program change, note-on and note-off are still made.
  props.SetDuration(0);
  EXPECT_EQ(MakeNoteTune(60, props).events.size(), 3u);
}

}  // namespace
}  // namespace ovel::midi
