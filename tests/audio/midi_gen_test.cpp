/*
 * Tests the tune generator through its public calls: music text, a single note, or the note held
 * in its properties. Each of these returns at once, saying whether anything began to sound, and
 * IsPlaying tells when it has ended. Loops and duration are read from the properties, so a test
 * sets them before it plays.
 */
#include "audio/midi_gen.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"

// These tests play on SDL's dummy driver (set by CTest), which consumes sound
// in real time without hardware.
namespace ovel::audio {
namespace {

using testing::WaitFor;

TEST(MidiGen, PlaysATuneToItsEnd) {
  AudioEngine engine;
  MidiGen gen(engine);
  EXPECT_TRUE(gen.MidiAvailable());
  EXPECT_FALSE(gen.IsPlaying());
  ASSERT_TRUE(gen.PlayString("C4;10,10;D4;10"));
  EXPECT_TRUE(gen.IsPlaying());
  EXPECT_TRUE(WaitFor([&] { return !gen.IsPlaying(); }));
}

TEST(MidiGen, PlayNoteAndPlay) {
  AudioEngine engine;
  MidiGen gen(engine);
  gen.properties().SetDuration(5);
  ASSERT_TRUE(gen.PlayNote(60));
  EXPECT_TRUE(WaitFor([&] { return !gen.IsPlaying(); }));
  // Play takes no argument; its note comes from the properties.
  gen.properties().SetNote(midi::mgA);
  ASSERT_TRUE(gen.Play());
  EXPECT_TRUE(WaitFor([&] { return !gen.IsPlaying(); }));
}

TEST(MidiGen, NothingThatSoundsStartsNothing) {
  AudioEngine engine;
  MidiGen gen(engine);
  EXPECT_FALSE(gen.PlayString("H4;10"));
  EXPECT_FALSE(gen.IsPlaying());
  // The note that could not be read is kept in the skipped list, not just dropped.
  ASSERT_EQ(gen.lastSkipped().size(), 1u);
  EXPECT_FALSE(gen.PlayString(""));
  // A negative duration leaves nothing to sound, so even a valid note is refused.
  gen.properties().SetDuration(-1);
  EXPECT_FALSE(gen.PlayNote(60));
  // Ready again for what sounds.
  gen.properties().SetDuration(5);
  EXPECT_TRUE(gen.PlayString("C4"));
}

TEST(MidiGen, LoopsZeroRepeatsUntilStop) {
  AudioEngine engine;
  MidiGen gen(engine);
  gen.properties().SetLoops(0);
  // The note lasts about 0.02 seconds, so the 300 milliseconds below cover many repeats.
  ASSERT_TRUE(gen.PlayString("C4;2"));
  // However long it has played, it has not stopped by itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(gen.IsPlaying());
  gen.Stop();
  EXPECT_FALSE(gen.IsPlaying());
}

TEST(MidiGen, ANewTuneStopsTheOldOne) {
  AudioEngine engine;
  MidiGen gen(engine);
  gen.properties().SetLoops(0);
  ASSERT_TRUE(gen.PlayString("C4;50"));
  gen.properties().SetLoops(1);
  // The first tune loops for ever, so the wait below can end only if this one has replaced it.
  ASSERT_TRUE(gen.PlayString("E4;5"));
  EXPECT_TRUE(WaitFor([&] { return !gen.IsPlaying(); }));
}

TEST(MidiGen, SetDeviceAcceptsOnlyExistingDevices) {
  AudioEngine engine;
  MidiGen gen(engine);
  // -1 is accepted besides the real device numbers.
  EXPECT_TRUE(gen.SetDevice(-1));
  EXPECT_TRUE(gen.SetDevice(0));
  EXPECT_FALSE(gen.SetDevice(1000));
  EXPECT_TRUE(gen.PlayString("C4;2"));
  EXPECT_TRUE(WaitFor([&] { return !gen.IsPlaying(); }));
}

TEST(MidiGen, WithoutASoundDeviceItIsUnavailableAndSaysSoOnce) {
  // Set before the engine is built, so that opening the device fails.
  testing::ScopedEnv driver("SDL_AUDIODRIVER", "ovel-no-such-driver");
  testing::LogCatcher log;
  AudioEngine engine;
  MidiGen gen(engine);
  EXPECT_FALSE(gen.MidiAvailable());
  EXPECT_FALSE(gen.PlayString("C4;10"));
  EXPECT_FALSE(gen.Play());
  EXPECT_FALSE(gen.IsPlaying());
  // Stop must be harmless with nothing playing and no device.
  gen.Stop();
  EXPECT_FALSE(gen.SetDevice(0));
  const auto lines = log.lines();
  const auto mentions = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("sound") != std::string::npos;
  });
  // Six calls met the missing device, yet at most one line may mention it.
  EXPECT_LE(mentions, 1);
}

TEST(MidiGen, WithoutTheSoundFontMusicIsUnavailable) {
  testing::LogCatcher log;
  // Only the music side loses its source: the device itself still opens.
  AudioEngine engine({.soundFont = "/nonexistent/ovel-missing.sf2"});
  MidiGen gen(engine);
  EXPECT_FALSE(gen.MidiAvailable());
  EXPECT_FALSE(gen.PlayString("C4;10"));
  EXPECT_FALSE(gen.IsPlaying());
  // Recordings still have the device.
  EXPECT_TRUE(engine.OutputAvailable());
}

}  // namespace
}  // namespace ovel::audio
