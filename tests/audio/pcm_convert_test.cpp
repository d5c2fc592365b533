/*
 * Checks both directions of sample conversion: recordings to mono floats at a wanted rate, and
 * floats back to 16-bit samples. The first test chains the two and measures the pitch of the
 * outcome.
 */
#include "audio/pcm_convert.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "pitch.h"

namespace ovel::audio {
namespace {

TEST(PcmConvert, ChangesTheRateAndKeepsThePitch) {
  const Pcm tone = testing::Tone(440, 1.0, 22050);
  const std::vector<float> up = ToMonoFloat(tone, 44100);
  // One second at 22050 Hz becomes one second at 44100 Hz, give or take two frames at the ends.
  EXPECT_NEAR(static_cast<double>(up.size()), 44100, 2);
  Pcm asPcm{44100, 1, {}};
  AppendAsPcm(up.data(), up.size(), asPcm.samples);
  EXPECT_NEAR(testing::PitchHz(testing::MonoStretch(asPcm, 0.2, 0.4), 44100), 440, 440 * 0.01);
}

TEST(PcmConvert, AveragesChannels) {
  // Two interleaved frames: (16384 + 0) / 2 / 32768 = 0.25, and (-16384 - 16384) / 2 / 32768 =
  // -0.5.
  const Pcm stereo{44100, 2, {16384, 0, -16384, -16384}};
  const std::vector<float> mono = ToMonoFloat(stereo, 44100);
  ASSERT_EQ(mono.size(), 2u);
  EXPECT_FLOAT_EQ(mono[0], 0.25f);
  EXPECT_FLOAT_EQ(mono[1], -0.5f);
}

TEST(PcmConvert, EmptyOrBrokenRecordingsGiveNothing) {
  EXPECT_TRUE(ToMonoFloat(Pcm{}, 44100).empty());
  EXPECT_TRUE(ToMonoFloat(Pcm{0, 1, {1, 2}}, 44100).empty());
}

TEST(PcmConvert, ClipsToSixteenBits) {
  const float in[] = {0.0f, 0.5f, 1.0f, 2.0f, -3.0f};
  std::vector<int16_t> out;
  AppendAsPcm(in, 5, out);
  // Clipping is symmetric: -3.0 becomes -32767, not -32768.
  EXPECT_EQ(out, (std::vector<int16_t>{0, 16384, 32767, 32767, -32767}));
}

}  // namespace
}  // namespace ovel::audio
