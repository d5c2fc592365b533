/*
 * Checks the sound output that joins tunes, recorded phrases and spoken clock announcements over
 * one audio engine. Tunes go through the generator, while phrases and clock words come from
 * recordings and sound as the mixer's voice, which is where the tests look for them. Playback runs
 * on its own, so a test starts a sound and then polls until it has ended. The engine must outlive
 * the generator and the output that use it, hence the order of the locals.
 */
#include "audio/audio_sound_output.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace ovel::audio {
namespace {

using testing::WaitFor;

// The folder holds one phrase and four clock words as short tones. SHI and 2 get no file here.
class AudioOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("M_05.wav", testing::Tone(300, 0.2));
    for (const char* w : {"XZ", "XIAWU", "DIAN", "ZHENG"})
      dir.Write(std::string("BS_") + w + ".wav", testing::Tone(400, 0.05));
  }
  testing::ScratchDir dir;
};

TEST_F(AudioOutput, TunesGoThroughTheGenerator) {
  AudioEngine engine;
  MidiGen gen(engine);
  DirectorySpeechSource speech(dir.path());
  AudioSoundOutput out(engine, gen, speech);
  ASSERT_TRUE(out.PlayTune("C4;5"));
  EXPECT_TRUE(WaitFor([&] { return !out.TunePlaying(); }));
  EXPECT_FALSE(out.PlayTune("H4"));
}

TEST_F(AudioOutput, PhrasesPlayFromTheSourceOrAFile) {
  AudioEngine engine;
  MidiGen gen(engine);
  DirectorySpeechSource speech(dir.path());
  AudioSoundOutput out(engine, gen, speech);
  // With false the name is looked up in the speech source, where M_05WAV finds M_05.wav; with true
  // it is a file path.
  out.PlayPhrase("M_05WAV", false);
  EXPECT_TRUE(engine.mixer().VoiceBusy());
  EXPECT_TRUE(WaitFor([&] { return !engine.mixer().VoiceBusy(); }));
  out.PlayPhrase((dir.path() / "M_05.wav").string(), true);
  EXPECT_TRUE(engine.mixer().VoiceBusy());
  EXPECT_TRUE(WaitFor([&] { return !engine.mixer().VoiceBusy(); }));
}

TEST_F(AudioOutput, AMissingPhrasePlaysNothingAndIsLoggedOnce) {
  testing::LogCatcher log;
  AudioEngine engine;
  MidiGen gen(engine);
  DirectorySpeechSource speech(dir.path());
  AudioSoundOutput out(engine, gen, speech);
  out.PlayPhrase("M_93WAV", false);
  out.PlayPhrase("M_93WAV", false);
  out.PlayPhrase((dir.path() / "305.WAV").string(), true);
  EXPECT_FALSE(engine.mixer().VoiceBusy());
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("M_93") != std::string::npos; }),
            1);
}

TEST_F(AudioOutput, TheClockSpeaksItsWordsAndOnlyOneAnnouncementRuns) {
  AudioEngine engine;
  MidiGen gen(engine);
  DirectorySpeechSource speech(dir.path());
  AudioSoundOutput out(engine, gen, speech);
  // SHI and 2 have no recording, so the announcement must pass over them and still end.
  ASSERT_TRUE(out.StartClock({"XZ", "XIAWU", "SHI", "2", "DIAN", "ZHENG"}));
  EXPECT_EQ(out.ClockRunning(), 1);
  EXPECT_FALSE(out.StartClock({"XZ"}));
  EXPECT_TRUE(WaitFor([&] { return out.ClockRunning() == 0; }));
  EXPECT_TRUE(out.StartClock({"XZ"}));
  EXPECT_TRUE(WaitFor([&] { return out.ClockRunning() == 0; }));
}

TEST_F(AudioOutput, WithoutADeviceNothingWaits) {
  // Has to come before the engine, which picks its driver when it opens the device.
  testing::ScopedEnv driver("SDL_AUDIODRIVER", "ovel-no-such-driver");
  testing::LogCatcher log;
  AudioEngine engine;
  MidiGen gen(engine);
  DirectorySpeechSource speech(dir.path());
  AudioSoundOutput out(engine, gen, speech);
  EXPECT_FALSE(out.PlayTune("C4;10"));
  EXPECT_FALSE(out.TunePlaying());
  out.PlayPhrase("M_05WAV", false);
  EXPECT_FALSE(engine.mixer().VoiceBusy());
  // The announcement is accepted even so, and must run out without sound.
  ASSERT_TRUE(out.StartClock({"XZ", "DIAN", "ZHENG"}));
  EXPECT_TRUE(WaitFor([&] { return out.ClockRunning() == 0; }));
}

TEST_F(AudioOutput, DestroyingItDuringAnAnnouncementDoesNotHang) {
  AudioEngine engine;
  MidiGen gen(engine);
  DirectorySpeechSource speech(dir.path());
  // Two words of 20 seconds would outlast WaitFor's 30-second limit, so the output has to cut them
  // off.
  dir.Write("BS_SHI.wav", testing::Tone(400, 20.0));
  {
    // The inner scope destroys the output while the engine lives on, so the mixer can still be
    // asked.
    AudioSoundOutput out(engine, gen, speech);
    ASSERT_TRUE(out.StartClock({"SHI", "SHI"}));
    ASSERT_TRUE(WaitFor([&] { return engine.mixer().VoiceBusy(); }));
  }
  EXPECT_FALSE(engine.mixer().VoiceBusy());
}

}  // namespace
}  // namespace ovel::audio
