/*
 * Renders short lists of timed sounds to a recording and measures it for pitch, loudness and
 * length at chosen moments. The fixture fills a scratch folder with tones of different pitch, so a
 * measured frequency tells which recording is sounding, and its length tells where it should end.
 * Tests build the sounds, pass them through Render, which reads speech from that folder, and then
 * check stretches of the result in seconds. The cases cover start times, cut-offs between phrases
 * and clock words, padding, endless tunes, warnings and failure.
 */
#include "audio/offline_renderer.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "pitch.h"

namespace ovel::audio {
namespace {

using testing::MidiNoteHz;
using testing::MonoStretch;
using testing::PitchHz;
using testing::Rms;

class OfflineRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // A phrase asks for M_05.wav as "M_05WAV", and the clock word XZ is taken from BS_XZ.wav. The
    // pitches lie at least 200 Hz apart, far beyond the 2% tolerances used below.
    dir.Write("M_05.wav", testing::Tone(300, 0.5));
    dir.Write("BS_XZ.wav", testing::Tone(500, 0.3));
    dir.Write("BS_DIAN.wav", testing::Tone(700, 0.2));
    dir.Write("BS_ZHENG.wav", testing::Tone(900, 0.4));
  }

  // A failed render is reported with its error text but does not stop the test, so the caller
  // still gets a result to examine. The speech source is built anew for each call and reads the
  // folder as it is then.
  RenderResult Render(const std::vector<TimedSound>& sounds, RenderOptions options = {}) {
    DirectorySpeechSource speech(dir.path());
    RenderResult result;
    std::string error;
    EXPECT_TRUE(RenderTimedSounds(sounds, speech, options, result, error)) << error;
    return result;
  }

  // The stretch must hold at least two of the longest periods PitchHz looks for, or it returns 0.
  // At 44100 Hz that is 2 * 1102 = 2204 frames, about 0.05 s.
  double Pitch(const Pcm& pcm, double from, double to) {
    return PitchHz(MonoStretch(pcm, from, to), pcm.sampleRate);
  }

  testing::ScratchDir dir;
};

TEST_F(OfflineRender, ATuneStartsAtItsSimulatedTime) {
  RenderOptions options;
  options.props.SetInstrument(midi::mgFlute);
  const RenderResult r = Render({TimedSound::Tune(0.5, "C4;100")}, options);
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_EQ(r.audio.sampleRate, 44100);
  EXPECT_EQ(r.audio.channels, 2);
  EXPECT_LT(Rms(MonoStretch(r.audio, 0.0, 0.49)), 1e-4);
  EXPECT_GT(Rms(MonoStretch(r.audio, 0.6, 1.4)), 0.01);
  // MIDI note 48 is 440 * 2^(-21/12), about 130.8 Hz. The 3% tolerance is below a semitone's step
  // of about 6%, so a neighbouring note would fail.
  EXPECT_NEAR(Pitch(r.audio, 0.8, 1.3), MidiNoteHz(48), MidiNoteHz(48) * 0.03);
  // The note rings out after its end at 1.5 s, for at most the tail.
  EXPECT_GT(r.audio.Seconds(), 1.5);
  EXPECT_LE(r.audio.Seconds(), 1.5 + options.tailSeconds + 0.05);
}

TEST_F(OfflineRender, ThePianoOfThePlayStatementHasTheRightPitch) {
  // PLAY 15: C4 for 60 ticks, with the generator's default piano.
  const RenderResult r = Render({TimedSound::Tune(0.0, "C4;60")});
  EXPECT_NEAR(Pitch(r.audio, 0.1, 0.5), MidiNoteHz(48), MidiNoteHz(48) * 0.03);
}

TEST_F(OfflineRender, PhrasesAndClockWordsAtTheirTimes) {
  const RenderResult r =
      Render({TimedSound::Phrase(0.2, "M_05WAV"), TimedSound::Clock(1.0, {"XZ", "DIAN"})});
  EXPECT_TRUE(r.warnings.empty());
  // The stretch ends 10 ms before the phrase starts at 0.2 s, which keeps the edge of the sound
  // out of the silence check.
  EXPECT_LT(Rms(MonoStretch(r.audio, 0.0, 0.19)), 1e-4);
  EXPECT_NEAR(Pitch(r.audio, 0.25, 0.65), 300, 6);
  // The phrase lasts 0.5 s, from 0.2 to 0.7, and nothing sounds until the clock starts at 1.0.
  EXPECT_LT(Rms(MonoStretch(r.audio, 0.71, 0.99)), 1e-4);
  // The words follow each other without a gap: XZ 1.0–1.3, DIAN 1.3–1.5.
  EXPECT_NEAR(Pitch(r.audio, 1.02, 1.28), 500, 10);
  EXPECT_NEAR(Pitch(r.audio, 1.32, 1.48), 700, 14);
  EXPECT_NEAR(r.audio.Seconds(), 1.5, 0.01);
}

TEST_F(OfflineRender, APhraseCutsOffAClockWordAndTheNextWordCutsOffThePhrase) {
  const RenderResult r =
      Render({TimedSound::Clock(0.0, {"XZ", "ZHENG"}), TimedSound::Phrase(0.1, "M_05WAV")});
  // XZ 0–0.1 is cut by the phrase; the clock goes on with ZHENG at once.
  EXPECT_NEAR(Pitch(r.audio, 0.0, 0.095), 500, 10);
  EXPECT_NEAR(Pitch(r.audio, 0.11, 0.49), 900, 18);
  // ZHENG runs 0.1–0.5. An uncut phrase would have lasted until 0.6 and made the recording longer.
  EXPECT_NEAR(r.audio.Seconds(), 0.5, 0.01);
}

TEST_F(OfflineRender, TheRunsLengthIsTheLeastLength) {
  RenderOptions options;
  // The phrase ends at 0.6 s, so the remainder up to 3.0 is padding. With no sounds the padding
  // makes up the whole recording.
  options.minSeconds = 3.0;
  const RenderResult r = Render({TimedSound::Phrase(0.1, "M_05WAV")}, options);
  EXPECT_NEAR(r.audio.Seconds(), 3.0, 0.01);
  EXPECT_NEAR(Render({}, options).audio.Seconds(), 3.0, 0.01);
}

TEST_F(OfflineRender, AnEndlessTuneStopsWithTheRun) {
  RenderOptions options;
  options.minSeconds = 2.0;
  // A loop count of 0 repeats the tune without end. One pass lasts 0.1 s, so sound near 2.0 s can
  // come only from repeats, and minSeconds is what bounds the render.
  options.props.SetLoops(0);
  const RenderResult r = Render({TimedSound::Tune(0.0, "C4;10")}, options);
  EXPECT_GT(Rms(MonoStretch(r.audio, 1.8, 2.0)), 0.001);
  EXPECT_LE(r.audio.Seconds(), 2.0 + options.tailSeconds + 0.05);
}

TEST_F(OfflineRender, WhatCannotSoundIsSkippedWithAWarning) {
  const RenderResult r = Render({TimedSound::Tune(0.0, "H4;10"), TimedSound::Phrase(0.1, "M_93WAV"),
                                 TimedSound::Phrase(0.2, (dir.path() / "305.WAV").string(), true),
                                 TimedSound::Clock(0.3, {"XZ", "7", "DIAN"})});
  // The indexing below needs four entries, so a wrong count ends the test here. The warnings come
  // in the order of the sounds' times.
  ASSERT_EQ(r.warnings.size(), 4u);
  EXPECT_NE(r.warnings[0].find("sounds nothing"), std::string::npos);
  EXPECT_NE(r.warnings[1].find("M_93WAV"), std::string::npos);
  EXPECT_NE(r.warnings[2].find("305.WAV"), std::string::npos);
  EXPECT_NE(r.warnings[3].find("BS_7WAV"), std::string::npos);
  // The clock skipped the missing word: XZ 0.3–0.6, DIAN 0.6–0.8.
  EXPECT_NEAR(r.audio.Seconds(), 0.8, 0.01);
}

TEST_F(OfflineRender, TunesNeedASoundFont) {
  DirectorySpeechSource speech(dir.path());
  RenderOptions options;
  options.soundFont = "/nonexistent/ovel.sf2";
  RenderResult result;
  std::string error;
  // The same options serve both calls: the absent font fails a list with a tune, while a list with
  // speech alone renders.
  EXPECT_FALSE(RenderTimedSounds({TimedSound::Tune(0, "C4")}, speech, options, result, error));
  EXPECT_NE(error.find("/nonexistent/ovel.sf2"), std::string::npos);
  // Speech alone does not.
  EXPECT_TRUE(
      RenderTimedSounds({TimedSound::Phrase(0, "M_05WAV")}, speech, options, result, error));
}

TEST_F(OfflineRender, SoundsGivenOutOfOrderPlayInTimeOrder) {
  const RenderResult r =
      Render({TimedSound::Phrase(1.0, "BS_DIANWAV"), TimedSound::Phrase(0.0, "M_05WAV")});
  // The phrase listed second starts first. Its 300 Hz tone lies at 0–0.5 s and the 700 Hz one at
  // 1.0–1.2 s.
  EXPECT_NEAR(Pitch(r.audio, 0.05, 0.45), 300, 6);
  EXPECT_NEAR(Pitch(r.audio, 1.02, 1.18), 700, 14);
}

}  // namespace
}  // namespace ovel::audio
