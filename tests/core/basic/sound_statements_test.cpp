/*
 * Checks the texts built for tunes, phrases and the spoken time, and then how a running program
 * passes them to a sound output. The fake output records what it is given and reports a sound as
 * playing until the test clears the flag, so the test chooses the tick on which a waiting PLAY or
 * CLOCK goes on. VOICEX starts its phrase and does not wait.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basic/sound_statements.h"
#include "core/basic/program_fixture.h"
#include "sound/sound_output.h"

namespace ovel::testing {
namespace {

using Words = std::vector<std::string>;

// Each pair is a note and a duration in units of 12. In "1325" the 1 for 3 units gives C4;36, and
// the 36 is repeated after the comma in front of the next note, D4;60. A last character without a
// partner is dropped, and a note of 0 or a letter past F gives I0 but keeps its duration.
TEST(MusicString, PairsBecomeNotesAndDurations) {
  const struct {
    const char* tune;
    // Counts steps of the scale, not semitones: 2 moves note 1 from C4 to E4, and 7 moves note F
    // from C6 up an octave to C7.
    int keyShift;
    const char* music;
  } cases[] = {
      {"1325", 0, "C4;36,36;D4;60"},
      {"135", 0, "C4;36"},
      {"0412", 0, "I0;48,48;C4;24"},
      {"F1", 7, "C7;12"},
      {"F1", 0, "C6;12"},
      {"1020", 0, "C4;0,0;D4;0"},
      {"a1B2", 0, "E5;12,12;F5;24"},
      {"x5Z9", 0, "I0;60,60;I0;108"},
      {"1", 0, ""},
      {"", 0, ""},
      {"111213", 2, "E4;12,12;E4;24,24;E4;36"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildMusicString(c.tune, c.keyShift), c.music) << c.tune << " key " << c.keyShift;
}

TEST(Phrase, NumbersNameResourcesOrFiles) {
  EXPECT_EQ(PhraseFor(5, "")->name, "M_05WAV");
  EXPECT_EQ(PhraseFor(0, "")->name, "M_00WAV");
  EXPECT_EQ(PhraseFor(93, "")->name, "M_93WAV");
  EXPECT_EQ(PhraseFor(105, "")->name, "F_05WAV");
  EXPECT_EQ(PhraseFor(193, "")->name, "F_93WAV");
  const auto file = PhraseFor(305, "some/folder");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(file->isFile);
  EXPECT_EQ(file->name, "some/folder/WAV/305.WAV");
  EXPECT_FALSE(PhraseFor(5, "")->isFile);
  // Numbers just past a range, such as 94, 194 and 394, name nothing, and neither do the gaps
  // between the ranges.
  for (int n : {-1, 94, 99, 194, 200, 299, 394, 32767}) EXPECT_FALSE(PhraseFor(n, "")) << n;
}

// Afternoon hours after 12 are spoken less 12: 23:59 has hour 11, SHI and 1, and minutes 5, SHI,
// 9. Hour 2 is LIANG, minutes from 1 to 9 get a 0 in front, and a full hour has ZHENG in place of
// the minutes and FEN.
TEST(ClockWordsTest, AnnouncementsOfTheDay) {
  const struct {
    int h, m;
    Words words;
  } cases[] = {
      {14, 5, {"XZ", "XIAWU", "LIANG", "DIAN", "0", "5", "FEN"}},
      {9, 30, {"XZ", "SHANGWU", "9", "DIAN", "3", "SHI", "FEN"}},
      {10, 15, {"XZ", "SHANGWU", "SHI", "DIAN", "SHI", "5", "FEN"}},
      {12, 0, {"XZ", "XIAWU", "SHI", "2", "DIAN", "ZHENG"}},
      {0, 45, {"XZ", "SHANGWU", "0", "DIAN", "4", "SHI", "5", "FEN"}},
      {22, 20, {"XZ", "XIAWU", "SHI", "DIAN", "2", "SHI", "FEN"}},
      {2, 10, {"XZ", "SHANGWU", "LIANG", "DIAN", "SHI", "FEN"}},
      {23, 59, {"XZ", "XIAWU", "SHI", "1", "DIAN", "5", "SHI", "9", "FEN"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ClockWords(c.h, c.m), c.words) << c.h << ":" << c.m;
  EXPECT_EQ(ClockWordResource("XZ"), "BS_XZWAV");
  EXPECT_EQ(ClockWordResource("5"), "BS_5WAV");
}

// Records calls and lets the test decide when sounds end.
class FakeSound : public SoundOutput {
 public:
  bool PlayTune(const std::string& music) override {
    tunes.push_back(music);
    tunePlaying = true;
    return true;
  }
  bool TunePlaying() override { return tunePlaying; }
  void PlayPhrase(const std::string& name, bool isFile) override {
    phrases.push_back((isFile ? "file:" : "") + name);
  }
  bool StartClock(const std::vector<std::string>& words) override {
    // A refused clock is not recorded, so the list holds only those that started.
    if (clockRunning) return false;
    clocks.push_back(words);
    clockRunning = 1;
    return true;
  }
  int ClockRunning() override { return clockRunning; }

  std::vector<std::string> tunes, phrases;
  std::vector<Words> clocks;
  bool tunePlaying = false;
  int clockRunning = 0;
};

class SoundStatementTest : public ProgramTest {
 protected:
  // The member is constructed before this body runs, and the interpreter gets its address, so the
  // test reads the calls from the same object.
  SoundStatementTest() { run.interpreter().settings().sound = &sound; }
  FakeSound sound;
};

TEST_F(SoundStatementTest, PlayWaitsUntilTheTuneEnds) {
  Start({R"(10 REM "KEY 7")", R"(20 REM "PLAY F1")", R"(30 REM "PRINT 1")"});
  Tick(2);
  EXPECT_EQ(sound.tunes, (std::vector<std::string>{"C7;12"}));
  Tick(5);
  EXPECT_EQ(run.messages().size(), 1u);
  sound.tunePlaying = false;
  Tick();  // the first tick in which the tune is over ends the wait
  // The tick that ends the wait executes no statement; the PRINT needs the one after it.
  EXPECT_EQ(run.messages().size(), 1u);
  Tick();
  EXPECT_EQ(run.messages().back(), "> 1 <");
}

TEST_F(SoundStatementTest, PlayWithoutACompletePairNeitherPlaysNorWaits) {
  Start({R"(10 REM "PLAY 1")", R"(20 REM "PRINT 1")"});
  // Set although nothing was played: a wait begun by PLAY 1 would now hold the PRINT back.
  sound.tunePlaying = true;
  Tick(2);
  EXPECT_TRUE(sound.tunes.empty());
  EXPECT_EQ(run.messages().back(), "> 1 <");
}

TEST_F(SoundStatementTest, VoicePhrasesDoNotWait) {
  Start({R"(10 REM "VOICEX 5")", R"(20 REM "VOICEX 100 + 5")", R"(30 REM "VOICEX 94")",
         R"(40 REM "VOICEX -1")", R"(50 REM "VOICEX 305")", R"(60 REM "VOICE 7")",
         R"(70 REM "PRINT 1")"});
  // One tick for each of the seven lines, whether or not it plays something.
  Tick(7);
  EXPECT_EQ(sound.phrases, (std::vector<std::string>{"M_05WAV", "F_05WAV"}));
  EXPECT_EQ(run.messages().back(), "> 1 <");
}

TEST_F(SoundStatementTest, VoiceFilePlaysOnlyWhenItExists) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ovel_phrase_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "WAV");
  std::ofstream(folder / "WAV" / "305.WAV") << "RIFF";
  run.interpreter().settings().phraseFolder = folder.string();
  Start({R"(10 REM "VOICEX 305")", R"(20 REM "VOICEX 306")"});
  TicksUntilEnd();
  EXPECT_EQ(sound.phrases,
            (std::vector<std::string>{"file:" + (folder / "WAV" / "305.WAV").string()}));
  std::filesystem::remove_all(folder);
}

TEST_F(SoundStatementTest, ClockSpeaksTheTimeAndWaits) {
  clockTime = {14, 5, 0};
  Start({R"(10 REM "CLOCK")", R"(20 REM "PRINT 1")"});
  Tick(3);
  ASSERT_EQ(sound.clocks.size(), 1u);
  EXPECT_EQ(sound.clocks[0], (Words{"XZ", "XIAWU", "LIANG", "DIAN", "0", "5", "FEN"}));
  EXPECT_EQ(run.messages().size(), 1u);
  sound.clockRunning = 0;
  Tick(2);
  EXPECT_EQ(run.messages().back(), "> 1 <");
}

// The statement waits for the clock that is already running as if it had started it.
TEST_F(SoundStatementTest, ClockWhileOneRunsStartsNothingButWaits) {
  sound.clockRunning = 1;
  Start({R"(10 REM "CLOCK")", R"(20 REM "PRINT 1")"});
  Tick(4);
  EXPECT_TRUE(sound.clocks.empty());
  EXPECT_EQ(run.messages().size(), 1u);
  sound.clockRunning = 0;
  Tick(2);
  EXPECT_EQ(run.messages().back(), "> 1 <");
}

TEST_F(SoundStatementTest, StoppingARunLeavesTheTunePlaying) {
  Start({R"(10 REM "PLAY 1F")"});
  Tick();
  ASSERT_TRUE(run.Stop());
  Tick();
  EXPECT_FALSE(run.flags().Running);
  EXPECT_TRUE(sound.tunePlaying);  // nothing told the sound to stop
}

using NoSoundOutputTest = ProgramTest;

TEST_F(NoSoundOutputTest, TuneAndClockEndAtTheNextTick) {
  Start({R"(10 REM "PLAY 1F")", R"(20 REM "CLOCK")", R"(30 REM "PRINT 1")"});
  // PLAY and CLOCK each take their own tick and one more in which the wait ends, which leaves the
  // fifth for the PRINT.
  Tick(5);
  EXPECT_EQ(run.messages().back(), "> 1 <");
}

}  // namespace
}  // namespace ovel::testing
