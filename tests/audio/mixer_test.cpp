/*
 * Tests the mixer by pulling samples from it directly, without a sound device, so lengths and
 * pitches are measured in rendered frames rather than in elapsed time. Tunes are played by a
 * synthesizer that needs a SoundFont loaded first, while recordings need none. The results are
 * turned into 16-bit samples and examined for length, pitch and loudness.
 */
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include "audio/pcm_convert.h"
#include "audio/soundfont.h"
#include "audio_test_support.h"
#include "midi/tune_file.h"
#include "pitch.h"

namespace ovel::audio {
namespace {

using testing::MidiNoteHz;

// Turns music text into the MIDI bytes that StartTune takes. Durations in the text are hundredths
// of a second: C4;100 lasts one second.
std::vector<uint8_t> Smf(const char* music, const midi::MidiProperties& props = {}) {
  return midi::MusicStringFile(music, props).smf;
}

// Renders until the tune has ended (or `limitSeconds`), then `extra` seconds.
Pcm RenderTune(Mixer& mixer, double limitSeconds, double extra = 0) {
  Pcm out{Mixer::kSampleRate, Mixer::kChannels, {}};
  // Two channels, interleaved, for 256 frames. The time limit is checked between blocks, so a
  // result can run over by up to one block, about 6 milliseconds.
  std::vector<float> block(2 * 256);
  auto renderBlock = [&] {
    mixer.Render(block.data(), 256);
    AppendAsPcm(block.data(), block.size(), out.samples);
  };
  while (mixer.TunePlaying() && out.Seconds() < limitSeconds) renderBlock();
  // Counted from where the tune really ended, not from the limit.
  const double until = out.Seconds() + extra;
  while (out.Seconds() < until) renderBlock();
  return out;
}

class MixerTune : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here keeps the test body from running without a synthesizer.
    ASSERT_TRUE(mixer.LoadSynth(FindSoundFont(), error)) << error;
  }
  Mixer mixer;
};

TEST_F(MixerTune, MiddleCOfTheGeneratorSoundsAtMidiNote48) {
  std::string error;
  midi::MidiProperties props;
  props.SetInstrument(midi::mgFlute);  // a steady tone with a clear period
  ASSERT_TRUE(mixer.StartTune(Smf("C4;100", props), 1, error)) << error;
  const Pcm out = RenderTune(mixer, 30);
  EXPECT_FALSE(mixer.TunePlaying());
  EXPECT_NEAR(out.Seconds(), 1.0, 0.01);
  // The stretch leaves out the attack and the end of the note, where the period is not steady.
  const double hz = testing::PitchHz(testing::MonoStretch(out, 0.3, 0.8), out.sampleRate);
  // Neighbouring notes are about 6 per cent apart, so a 3 per cent tolerance still tells them from
  // each other.
  EXPECT_NEAR(hz, MidiNoteHz(48), MidiNoteHz(48) * 0.03);
}

TEST_F(MixerTune, PitchesFollowTheNotes) {
  struct Row {
    const char* music;
    int note;
  };
  // N gives the note number itself. Otherwise it is twelve per octave plus the step: C#5 is 5 * 12
  // + 1 = 61, and B-3 is 3 * 12 + 11 - 1 = 46.
  for (const Row& r : {Row{"N69;60", 69}, Row{"C#5;60", 61}, Row{"B-3;60", 46}}) {
    std::string error;
    midi::MidiProperties props;
    props.SetInstrument(midi::mgFlute);
    ASSERT_TRUE(mixer.StartTune(Smf(r.music, props), 1, error)) << error;
    const Pcm out = RenderTune(mixer, 30);
    const double hz = testing::PitchHz(testing::MonoStretch(out, 0.2, 0.55), out.sampleRate);
    EXPECT_NEAR(hz, MidiNoteHz(r.note), MidiNoteHz(r.note) * 0.03) << r.music;
  }
}

TEST_F(MixerTune, LoopsPlayTheTuneThatManyTimes) {
  for (int loops : {1, 2, 3, -1}) {
    std::string error;
    ASSERT_TRUE(mixer.StartTune(Smf("C4;30"), loops, error)) << error;
    const Pcm out = RenderTune(mixer, 30);
    // Three loops of 0.3 seconds make 0.9; a count of -1 plays once, like 1.
    EXPECT_NEAR(out.Seconds(), 0.3 * std::max(loops, 1), 0.02) << loops;
  }
}

TEST_F(MixerTune, AnEndlessLoopPlaysUntilStopped) {
  std::string error;
  ASSERT_TRUE(mixer.StartTune(Smf("C4;10"), 0, error)) << error;
  // The tune lasts 0.1 seconds, so the limit falls after about twenty passes.
  const Pcm out = RenderTune(mixer, 2.0);
  EXPECT_GE(out.Seconds(), 2.0);
  EXPECT_TRUE(mixer.TunePlaying());
  mixer.StopTune();
  EXPECT_FALSE(mixer.TunePlaying());
}

TEST_F(MixerTune, ANewTuneReplacesTheOldOne) {
  std::string error;
  ASSERT_TRUE(mixer.StartTune(Smf("C4;500"), 1, error));
  RenderTune(mixer, 0.2);
  ASSERT_TRUE(mixer.StartTune(Smf("C4;20"), 1, error));
  const Pcm out = RenderTune(mixer, 30);
  // Only the new tune's 0.2 seconds are left; the old one had nearly 5 to go.
  EXPECT_NEAR(out.Seconds(), 0.2, 0.02);
}

TEST_F(MixerTune, AnInstrumentChangeAloneEndsAtOnce) {
  std::string error;
  ASSERT_TRUE(mixer.StartTune(Smf("I40;0"), 1, error));
  const Pcm out = RenderTune(mixer, 30);
  EXPECT_LT(out.Seconds(), 0.05);
  EXPECT_FALSE(mixer.TunePlaying());
}

TEST_F(MixerTune, AfterTheTuneTheNotesRingOutAndFallSilent) {
  std::string error;
  ASSERT_TRUE(mixer.StartTune(Smf("C4;10"), 1, error));
  RenderTune(mixer, 30);
  EXPECT_FALSE(mixer.Quiet());  // release still sounding
  // A limit of 0 skips the tune loop, so this renders just the 5 extra seconds.
  const Pcm tail = RenderTune(mixer, 0, 5.0);
  EXPECT_TRUE(mixer.Quiet());
  EXPECT_LT(testing::Rms(testing::MonoStretch(tail, 4.5, 5.0)), 1e-4);
}

TEST_F(MixerTune, StoppingReleasesTheSustainPedal) {
  std::string error;
  midi::MidiProperties props;
  props.SetSustain(true);
  // A fading instrument would fall silent even with the pedal left down, and the test would prove
  // nothing.
  props.SetInstrument(midi::mgFlute);  // sounds as long as it is held
  ASSERT_TRUE(mixer.StartTune(Smf("C4;500", props), 1, error));
  RenderTune(mixer, 0.2);
  mixer.StopTune();
  const Pcm tail = RenderTune(mixer, 0, 5.0);
  EXPECT_TRUE(mixer.Quiet());
  EXPECT_LT(testing::Rms(testing::MonoStretch(tail, 4.5, 5.0)), 1e-4);
}

TEST(Mixer, AMissingSoundFontIsReportedByName) {
  Mixer mixer;
  std::string error;
  EXPECT_FALSE(mixer.LoadSynth("/nonexistent/ovel.sf2", error));
  EXPECT_NE(error.find("/nonexistent/ovel.sf2"), std::string::npos);
  EXPECT_FALSE(mixer.HasSynth());
  // Without a synthesizer a valid tune is refused too.
  EXPECT_FALSE(mixer.StartTune(Smf("C4"), 1, error));
  error.clear();
  EXPECT_FALSE(mixer.LoadSynth("", error));
  EXPECT_NE(error.find("SoundFont"), std::string::npos);
}

TEST(Mixer, ANewRecordingCutsOffTheOneSounding) {
  Mixer mixer;
  const uint64_t first = mixer.StartVoice(testing::Tone(300, 1.0));
  EXPECT_TRUE(mixer.VoicePlaying(first));
  // The tone is made at 22050 Hz, but frames are counted at the mixer's 44100, so one second is
  // 44100.
  EXPECT_EQ(mixer.VoiceFramesLeft(first), 44100u);
  const uint64_t second = mixer.StartVoice(testing::Tone(600, 0.1));
  EXPECT_FALSE(mixer.VoicePlaying(first));
  EXPECT_EQ(mixer.VoiceFramesLeft(first), 0u);
  // A recording that was cut off counts as ended, so the wait succeeds even with no time allowed.
  EXPECT_TRUE(mixer.WaitVoiceEnd(first, std::chrono::milliseconds(0)));
  EXPECT_FALSE(mixer.WaitVoiceEnd(second, std::chrono::milliseconds(0)));

  // 4410 frames are 0.1 seconds, the whole of the second recording.
  std::vector<float> out(2 * 4410);
  mixer.Render(out.data(), 4410);
  EXPECT_FALSE(mixer.VoicePlaying(second));
  EXPECT_TRUE(mixer.Quiet());
  Pcm pcm{Mixer::kSampleRate, 2, {}};
  AppendAsPcm(out.data(), out.size(), pcm.samples);
  // Finding 600 Hz, within 1 per cent, shows that none of the 300 Hz recording is mixed in.
  EXPECT_NEAR(testing::PitchHz(testing::MonoStretch(pcm, 0.0, 0.1), 44100), 600, 6);
}

}  // namespace
}  // namespace ovel::audio
