/*
 * Pins down the values that the tune parser and the stream builder rely on: the defaults of the
 * properties, the range each setter holds its value to, and the numbering of the instruments. One
 * parameterised test covers the setters, each row giving a value to store and the value expected
 * back.
 */
#include "midi/midi_properties.h"

#include <gtest/gtest.h>

#include <functional>

#include "midi/instruments.h"

namespace ovel::midi {
namespace {

// These defaults decide what a bare "C" means: octave 4 and note C give 4 * 12 + 0 = 48, for 50
// ticks. Delay 0 and duration 100 let a glide fill the whole note once a bend is set.
TEST(MidiProperties, Defaults) {
  const MidiProperties p;
  EXPECT_EQ(p.Volume(), 100);
  EXPECT_EQ(p.Pan(), 0);
  EXPECT_EQ(p.Reverb(), 0);
  EXPECT_EQ(p.Chorus(), 0);
  EXPECT_FALSE(p.Sustain());
  EXPECT_EQ(p.Modulation(), 0);
  EXPECT_EQ(p.PitchBend(), 0);
  EXPECT_EQ(p.PBDelay(), 0);
  EXPECT_EQ(p.PBDuration(), 100);
  EXPECT_EQ(p.Duration(), 50);
  EXPECT_EQ(p.Note(), mgC);
  EXPECT_EQ(p.Octave(), 4);
  EXPECT_EQ(p.Instrument(), mgAcousticGrandPiano);
  EXPECT_EQ(p.Channel(), mgCh01);
  EXPECT_EQ(p.Loops(), 1);
}

// The accessors are held as functions on int, so one test body can serve properties of different
// types.
struct Limit {
  const char* name;
  std::function<void(MidiProperties&, int)> set;
  std::function<int(const MidiProperties&)> get;
  int value;
  int stored;
};

void PrintTo(const Limit& l, std::ostream* os) {
  *os << l.name << "=" << l.value;
}

class PropertyLimits : public ::testing::TestWithParam<Limit> {};

TEST_P(PropertyLimits, OutOfRangeValuesTakeTheNearerBound) {
  const Limit& l = GetParam();
  MidiProperties p;
  l.set(p, l.value);
  EXPECT_EQ(l.get(p), l.stored) << l.name << " = " << l.value;
}

// Expands to the first three members of a Limit: the name as text, a setter and a getter. The
// getter casts to int so that enumerated values compare with the plain number in stored.
#define OVEL_PROPERTY(Name)                                      \
#Name, [](MidiProperties & p,                                  \
            int v) { p.Set##Name(v); }, [](const MidiProperties& \
                                               p) { return static_cast<int>(p.Name()); }

// Rows just past a bound show where it lies: 121 becomes 120 for PitchBend, while PBDelay keeps
// 100 and cuts 101. Duration must let negative values through, because a tune made with one is
// expected to be empty.
INSTANTIATE_TEST_SUITE_P(
    All, PropertyLimits,
    ::testing::Values(
        Limit{OVEL_PROPERTY(Volume), 150, 100}, Limit{OVEL_PROPERTY(Volume), -1, 0},
        Limit{OVEL_PROPERTY(Volume), 37, 37}, Limit{OVEL_PROPERTY(Pan), -200, -100},
        Limit{OVEL_PROPERTY(Pan), 101, 100}, Limit{OVEL_PROPERTY(Pan), -100, -100},
        Limit{OVEL_PROPERTY(Reverb), 101, 100}, Limit{OVEL_PROPERTY(Reverb), -5, 0},
        Limit{OVEL_PROPERTY(Chorus), 300, 100}, Limit{OVEL_PROPERTY(Modulation), -1, 0},
        Limit{OVEL_PROPERTY(PitchBend), 121, 120}, Limit{OVEL_PROPERTY(PitchBend), -121, -120},
        Limit{OVEL_PROPERTY(PitchBend), -60, -60}, Limit{OVEL_PROPERTY(PBDelay), 100, 100},
        Limit{OVEL_PROPERTY(PBDelay), 101, 100}, Limit{OVEL_PROPERTY(PBDuration), -1, 0},
        Limit{OVEL_PROPERTY(Note), 12, mgB}, Limit{OVEL_PROPERTY(Note), -1, mgC},
        Limit{OVEL_PROPERTY(Octave), 11, 10}, Limit{OVEL_PROPERTY(Octave), -1, 0},
        Limit{OVEL_PROPERTY(Instrument), 175, mgOpenTriangle},
        Limit{OVEL_PROPERTY(Instrument), -1, mgAcousticGrandPiano},
        Limit{OVEL_PROPERTY(Channel), 16, mgCh16}, Limit{OVEL_PROPERTY(Channel), -1, mgCh01},
        // Not limited.
        Limit{OVEL_PROPERTY(Duration), -5, -5}, Limit{OVEL_PROPERTY(Duration), 100000, 100000},
        Limit{OVEL_PROPERTY(Loops), 0, 0}, Limit{OVEL_PROPERTY(Loops), -3, -3}));

#undef OVEL_PROPERTY

TEST(Instruments, GeneralMidiOrderThenPercussionInKeyOrder) {
  // 128 melodic programs plus the 47 drum keys 35 to 81. A drum's number is 128 + key - 35, so key
  // 38 gives 131 and key 81 gives 174.
  EXPECT_EQ(kInstrumentCount, 175);
  EXPECT_EQ(InstrumentName(0), "mgAcousticGrandPiano");
  EXPECT_EQ(InstrumentName(mgViolin), "mgViolin");
  EXPECT_EQ(mgViolin, 40);
  EXPECT_EQ(mgGunshot, 127);
  EXPECT_EQ(InstrumentName(128), "mgAcousticBassDrum");
  EXPECT_EQ(mgAcousticSnare, 128 + 38 - 35);
  EXPECT_EQ(mgOpenTriangle, 174);
  EXPECT_EQ(InstrumentName(175), "");
  EXPECT_EQ(InstrumentName(-1), "");
}

TEST(Instruments, ByNameWithOrWithoutPrefixIgnoringCase) {
  EXPECT_EQ(InstrumentByName("mgViolin"), 40);
  EXPECT_EQ(InstrumentByName("violin"), 40);
  EXPECT_EQ(InstrumentByName("OPENTRIANGLE"), 174);
  // The result is optional because 0 is a valid instrument and could not stand for "not found".
  EXPECT_EQ(InstrumentByName("kazoo"), std::nullopt);
  EXPECT_EQ(InstrumentByName(""), std::nullopt);
}

}  // namespace
}  // namespace ovel::midi
