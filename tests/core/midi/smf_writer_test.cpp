/*
 * Compares written Standard MIDI Files byte for byte, from the header to the end-of-track event,
 * and checks that a tune without events yields an empty file along with the reasons for its
 * skipped elements.
 */
#include "midi/smf_writer.h"

#include <gtest/gtest.h>

#include "midi/tune_file.h"
#include "midi_test_text.h"

namespace ovel::midi {
namespace {

using testing::Hex;

// The header says format 0, one track and 50 (32) ticks per quarter note; the tempo 07 A1 20 is
// 500000 microseconds per quarter, so a tick lasts 10 ms. The track length 52 is 82 bytes: tempo
// 7, set-up 15 * 4, program change 3, two notes of 4 and the end event 4.
TEST(SmfWriter, MiddleCForTwentyFourTicksByteForByte) {
  const TuneFile file = MusicStringFile("C4;24", MidiProperties());
  EXPECT_EQ(file.smf, Hex(R"(
      4D 54 68 64 00 00 00 06 00 00 00 01 00 32
      4D 54 72 6B 00 00 00 52
      00 FF 51 03 07 A1 20
      00 B0 79 00  00 B9 79 00
      00 B0 64 00  00 B0 65 00  00 B0 06 0C  00 B0 64 7F  00 B0 65 7F
      00 B0 0A 40  00 B9 0A 40
      00 B0 01 00
      00 B0 07 7F  00 B9 07 7F
      00 B0 40 00  00 B0 5B 00  00 B0 5D 00
      00 C0 00
      00 90 30 7F
      18 90 30 00
      00 FF 2F 00)"));
  EXPECT_EQ(file.ticks, 24);
  EXPECT_TRUE(file.skipped.empty());
}

// Seven bits go into each byte, high bits first, with the top bit set on all but the last: 200 = 1
// * 128 + 72 gives 81 48.
TEST(SmfWriter, DeltasAreVariableLengthQuantities) {
  struct Row {
    uint32_t delta;
    const char* bytes;
  };
  for (const Row& r :
       {Row{0, "00"}, Row{127, "7F"}, Row{128, "81 00"}, Row{200, "81 48"}, Row{16383, "FF 7F"},
        Row{16384, "81 80 00"}, Row{2097152, "81 80 80 00"}, Row{0x0FFFFFFF, "FF FF FF 7F"}}) {
    const std::vector<uint8_t> smf = WriteSmf({{r.delta, 0x90, 0x30, 0x00}});
    std::vector<uint8_t> expected = Hex(r.bytes);
    for (uint8_t b : Hex("90 30 00 00 FF 2F 00")) expected.push_back(b);
    // Skips the 14-byte header chunk, the track's 8-byte chunk head and the 7-byte tempo event.
    const std::vector<uint8_t> tail(smf.begin() + 14 + 8 + 7, smf.end());
    EXPECT_EQ(tail, expected) << r.delta;
  }
}

TEST(SmfWriter, ProgramChangesHaveOneDataByteAndTheTrackLengthCountsThem) {
  const std::vector<uint8_t> smf = WriteSmf({{0, 0xC3, 40, 0}, {5, 0xE1, 0x7F, 0x4F}});
  EXPECT_EQ(smf, Hex("4D 54 68 64 00 00 00 06 00 00 00 01 00 32 "
                     "4D 54 72 6B 00 00 00 12 "
                     "00 FF 51 03 07 A1 20  00 C3 28  05 E1 7F 4F  00 FF 2F 00"));
}

TEST(TuneFile, NothingToPlayGivesNoFileButTheReasons) {
  const TuneFile file = MusicStringFile("H4;10", MidiProperties());
  EXPECT_FALSE(file.Playable());
  EXPECT_TRUE(file.smf.empty());
  ASSERT_EQ(file.skipped.size(), 1u);
  EXPECT_FALSE(NoteFile(60,
                        [] {
                          MidiProperties p;
                          p.SetDuration(-2);
                          return p;
                        }())
                   .Playable());
  EXPECT_TRUE(NoteFile(60, MidiProperties()).Playable());
}

}  // namespace
}  // namespace ovel::midi
