/*
 * Checks the WAV reader and writer from both ends. One test encodes a recording and decodes it
 * again. The others feed DecodeWav bytes built by Handmade, so a header can hold sample formats,
 * extra chunks or damage of the test's choosing. Refusals must return nothing and also leave an
 * error text that contains a given word. The last test goes through real paths, because missing,
 * oversized and special files are handled before there are bytes to decode.
 */
#include "audio/wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio_test_support.h"

namespace ovel::audio {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// The list takes bytes only, so a value not known at compile time needs a cast at the call, as
// Handmade does with tag and bits.
void Append(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes) {
  out.insert(out.end(), bytes);
}

TEST(Wav, WritesAndReadsBack16BitStereo) {
  const Pcm pcm{44100, 2, {0, 1, -1, 32767, -32768, 1234}};
  const std::vector<uint8_t> bytes = EncodeWav(pcm);
  // A 44-byte header, then 6 samples of 2 bytes each.
  ASSERT_EQ(bytes.size(), 44u + 12u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  std::string error;
  const std::optional<Pcm> back = DecodeWav(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->sampleRate, 44100);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->samples, pcm.samples);
  // A frame is one sample per channel: 6 samples / 2 channels = 3.
  EXPECT_EQ(back->Frames(), 3u);
}

// A hand-made file: `fmt ` with the given tag and bits, optional extra chunks.
std::vector<uint8_t> Handmade(uint16_t tag, uint16_t bits, std::vector<uint8_t> data,
                              bool oddChunkFirst = false) {
  std::vector<uint8_t> out = Bytes("RIFF");
  // The RIFF size stays zero, so these tests pass only while the decoder does not depend on it.
  Append(out, {0, 0, 0, 0});
  const std::vector<uint8_t> wave = Bytes("WAVE");
  out.insert(out.end(), wave.begin(), wave.end());
  if (oddChunkFirst) {
    const std::vector<uint8_t> list = Bytes("LIST");
    out.insert(out.end(), list.begin(), list.end());
    // The size says 3, but the chunk takes 4 bytes. A reader that moved on by 3 would land on the
    // pad byte and miss the `fmt ` chunk.
    Append(out, {3, 0, 0, 0, 'a', 'b', 'c', 0});  // odd size, padded
  }
  const std::vector<uint8_t> fmt = Bytes("fmt ");
  out.insert(out.end(), fmt.begin(), fmt.end());
  // Numbers are little-endian: 0x22, 0x56 is 0x5622, or 22050 Hz. The byte rate is left at zero.
  // The block size rounds up to whole bytes, so 12 bits give 2 and 24 bits give 3.
  Append(out, {16,
               0,
               0,
               0,
               static_cast<uint8_t>(tag),
               static_cast<uint8_t>(tag >> 8),
               1,
               0,
               0x22,
               0x56,
               0,
               0,
               0,
               0,
               0,
               0,
               static_cast<uint8_t>((bits + 7) / 8),  // block: one mono frame
               0,
               static_cast<uint8_t>(bits),
               0});
  const std::vector<uint8_t> d = Bytes("data");
  out.insert(out.end(), d.begin(), d.end());
  // Only the low byte of the size is written, so data must stay under 256 bytes.
  Append(out, {static_cast<uint8_t>(data.size()), 0, 0, 0});
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(Wav, Reads8BitSamplesAndSkipsOtherChunks) {
  std::string error;
  const auto pcm = DecodeWav(Handmade(1, 8, {128, 255, 0}, true), error);
  ASSERT_TRUE(pcm) << error;
  EXPECT_EQ(pcm->sampleRate, 22050);
  // 8-bit samples are unsigned around 128: 128 is silence, 255 gives 127 * 256 and 0 gives -128 *
  // 256.
  EXPECT_EQ(pcm->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(Wav, KeepsWhatATruncatedDataChunkHolds) {
  std::vector<uint8_t> bytes = Handmade(1, 16, {1, 0, 2, 0, 3, 0});
  // The header still promises 6 bytes but 3 remain: 1, 0 make one whole sample, and the lone 2 is
  // dropped.
  bytes.resize(bytes.size() - 3);  // half a sample and one more cut off
  std::string error;
  const auto pcm = DecodeWav(bytes, error);
  ASSERT_TRUE(pcm) << error;
  EXPECT_EQ(pcm->samples, (std::vector<int16_t>{1}));
}

TEST(Wav, ReadsFloatAnd24BitSamplesAs16Bit) {
  struct Row {
    uint16_t tag;
    uint16_t bits;
    std::vector<uint8_t> half;  // one sample of +0.5
  };
  // Little-endian 0x3F000000 is 0.5 as a float, and 0x400000 is half of the 24-bit full scale
  // 0x800000.
  for (const Row& r : {Row{3, 32, {0, 0, 0, 0x3F}}, Row{1, 24, {0, 0, 0x40}}}) {
    std::string error;
    const auto pcm = DecodeWav(Handmade(r.tag, r.bits, r.half), error);
    ASSERT_TRUE(pcm) << r.bits << " bits: " << error;
    ASSERT_EQ(pcm->samples.size(), 1u) << r.bits << " bits";
    // The tolerance of 1 accepts scaling by 32767 as well as by 32768.
    EXPECT_NEAR(pcm->samples[0], 16384, 1) << r.bits << " bits";
  }
}

TEST(Wav, RefusesWhatItCannotPlayWithAReason) {
  struct Row {
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> noData = Handmade(1, 16, {});
  // With no samples, the last 8 bytes are the data chunk's name and size, so cutting them leaves
  // `fmt ` as the last chunk.
  noData.resize(noData.size() - 8);
  // The length 12 is given because the text holds zero bytes; without it the view would end after
  // \4.
  for (const Row& r : {Row{{}, "RIFF"}, Row{Bytes("RIFF....WAVX"), "RIFF"},
                       Row{Handmade(0x55, 16, {0, 0}), "format"},
                       Row{Handmade(1, 12, {0, 0}), "12-bit"}, Row{noData, "data chunk"},
                       Row{Bytes(std::string_view("RIFF\4\0\0\0WAVE", 12)), "fmt chunk"}}) {
    std::string error;
    EXPECT_FALSE(DecodeWav(r.bytes, error));
    EXPECT_NE(error.find(r.reason), std::string::npos) << error;
  }
}

TEST(Wav, MissingAndUnwritableFilesAreReported) {
  std::string error;
  EXPECT_FALSE(ReadWavFile("/nonexistent/ovel/x.wav", error));
  EXPECT_NE(error.find("x.wav"), std::string::npos);
  // A recording far too large is refused before it is read, not read whole.
  const std::filesystem::path huge = std::filesystem::temp_directory_path() / "ovel_huge.wav";
  // The temporary stream closes at the end of this statement, before the file is resized.
  std::ofstream(huge).put('R');
  std::filesystem::resize_file(huge, uintmax_t(1) << 30);  // sparse
  EXPECT_FALSE(ReadWavFile(huge.string(), error));
  EXPECT_NE(error.find("too large for a phrase recording"), std::string::npos) << error;
  std::filesystem::remove(huge);
#ifndef _WIN32
  // This device never reaches an end, so reading until end of file would hang the test.
  EXPECT_FALSE(ReadWavFile("/dev/zero", error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
#endif
  // Emptied so that the text checked below can only come from the write.
  error.clear();
  EXPECT_FALSE(WriteWavFile("/nonexistent/ovel/y.wav", Pcm{22050, 1, {0}}, error));
  EXPECT_NE(error.find("y.wav"), std::string::npos);
}

}  // namespace
}  // namespace ovel::audio
