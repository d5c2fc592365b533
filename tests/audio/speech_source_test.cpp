/*
 * Looks up speech recordings in scratch folders by resource name, and checks how the default
 * speech folder and the sound font path are chosen. Lookups go through DirectorySpeechSource,
 * which yields a decoded recording or nothing. The path tests set environment variables for a
 * limited scope.
 */
#include "audio/speech_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "audio/soundfont.h"
#include "audio_test_support.h"

namespace ovel::audio {
namespace {

TEST(DirectorySpeechSource, FindsRecordingsByResourceName) {
  testing::ScratchDir dir;
  dir.Write("M_05.wav", testing::Tone(300, 0.1));
  // The upper-case extension is deliberate: files ending in .wav and .WAV are both found.
  dir.Write("BS_XZ.WAV", testing::Tone(500, 0.2));
  DirectorySpeechSource source(dir.path());
  const auto phrase = source.Find("M_05WAV");
  ASSERT_TRUE(phrase);
  // The test tones are made at 22050 Hz, so 0.1 s is 2205 frames.
  EXPECT_EQ(phrase->Frames(), 2205u);
  const auto word = source.Find(ClockWordResource("XZ"));
  ASSERT_TRUE(word);
  EXPECT_EQ(word->Frames(), 4410u);
  EXPECT_FALSE(source.Find("F_05WAV"));
}

TEST(DirectorySpeechSource, NamesNeverLeaveTheFolder) {
  testing::ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "inner");
  // The file exists one level above the source's folder, so a lookup that followed ".." would find
  // it and fail the test.
  dir.Write("outside.wav", testing::Tone(300, 0.1));
  DirectorySpeechSource source(dir.path() / "inner");
  EXPECT_FALSE(source.Find("../outsideWAV"));
  EXPECT_FALSE(source.Find(".."));
  EXPECT_FALSE(source.Find(""));
}

TEST(DirectorySpeechSource, ABrokenRecordingIsReportedOnceAndPlaysNothing) {
  testing::ScratchDir dir;
  std::ofstream(dir.path() / "M_07.wav") << "not a wave";
  testing::LogCatcher log;
  DirectorySpeechSource source(dir.path());
  // The second lookup also yields nothing but adds no log line, so a broken file asked for
  // repeatedly does not fill the log.
  EXPECT_FALSE(source.Find("M_07WAV"));
  EXPECT_FALSE(source.Find("M_07WAV"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("M_07.wav"), std::string::npos);
}

TEST(SpeechDirectory, TheEnvironmentOverridesTheDefault) {
  {
    // The inner block ends this override before the default is checked below.
    testing::ScopedEnv env("OVEL_SPEECH_DIR", "/somewhere/speech");
    EXPECT_EQ(DefaultSpeechDirectory(), std::filesystem::path("/somewhere/speech"));
  }
  testing::ScopedEnv env("OVEL_SPEECH_DIR", nullptr);
  EXPECT_EQ(DefaultSpeechDirectory().filename(), "speech");
}

TEST(SoundFont, PreferredThenEnvironmentThenTheSystemLocation) {
  // The preferred path is returned as given, although the test creates no such file.
  EXPECT_EQ(FindSoundFont("/my/font.sf2"), "/my/font.sf2");
  {
    testing::ScopedEnv env("OVEL_SOUNDFONT", "/env/font.sf2");
    EXPECT_EQ(FindSoundFont(), "/env/font.sf2");
  }
  testing::ScopedEnv env("OVEL_SOUNDFONT", nullptr);
  EXPECT_EQ(FindSoundFont(), "/usr/share/sounds/sf2/TimGM6mb.sf2");
}

}  // namespace
}  // namespace ovel::audio
