/*
 * Carries out the tune, phrase and clock statements. Each handler reads what it needs from the
 * statement context, has a pure function turn it into names or a music string, and passes that to
 * the sound output if there is one. The tune and clock handlers then start a timed action, with or
 * without sound output; the phrase handler starts none.
 */
#include "basic/sound_statements.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "clockwords/clock_words.h"
#include "sound/sound_output.h"

namespace ovel {
namespace {

// The white keys from middle C upward, in the music string's note syntax.
constexpr std::array<std::string_view, 22> kNoteNames = {
    "C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5", "E5", "F5",
    "G5", "A5", "B5", "C6", "D6", "E6", "F6", "G6", "A6", "B6", "C7"};

// Any other character counts as 0, which makes a rest as a note and no ticks as a duration.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

// With no shift, "1254" gives "C4;24,24;G4;48": note 1 lasts 2 x 12 ticks, and the second element
// opens with that 24 as its delay before G4.
std::string BuildMusicString(std::string_view tune, int keyShift) {
  // The limit of 7 keeps the table index in range: the highest digit gives 15 + 7 - 1 = 21, the
  // last entry, C7.
  const int shift = std::clamp(keyShift, 0, 7);
  std::string music;
  int previous = 0;
  for (size_t k = 0; k + 1 < tune.size(); k += 2) {
    const int n = HexDigit(tune[k]);
    const int length = HexDigit(tune[k + 1]) * 12;
    if (k > 0) music += "," + std::to_string(previous) + ";";
    if (n == 0)
      music += "I0";
    else
      music += kNoteNames[static_cast<size_t>(n + shift - 1)];
    music += ";" + std::to_string(length);
    previous = length;
  }
  return music;
}

// The tens and units are padded to two digits, so 5 gives "M_05WAV" and 105 gives "F_05WAV".
std::optional<PhraseSound> PhraseFor(int n, const std::string& folder) {
  char name[16];
  if (n >= 0 && n <= 93) {
    std::snprintf(name, sizeof name, "M_%.2dWAV", n);
    return PhraseSound{name, false};
  }
  if (n >= 100 && n <= 193) {
    std::snprintf(name, sizeof name, "F_%.2dWAV", n - 100);
    return PhraseSound{name, false};
  }
  if (n >= 300 && n <= 393) {
    const std::filesystem::path file =
        std::filesystem::path(folder) / "WAV" / (std::to_string(n) + ".WAV");
    return PhraseSound{file.string(), true};
  }
  return std::nullopt;
}

std::vector<std::string> ClockWords(int hour, int minute) {
  std::vector<std::string> names;
  for (const ClockWord& word : TimeAnnouncement(hour, minute)) names.emplace_back(word.name);
  return names;
}

void PlayStatement(StatementContext& x) {
  size_t end = 4;
  while (x.s.At(end) != '\0') ++end;
  if (end - 4 < 2) return;  // no complete pair: nothing plays and nothing waits
  std::string tune;
  for (size_t i = 4; i < end; ++i) tune += x.s.At(i);
  const std::string music = BuildMusicString(tune, x.state.keyShift);
  if (x.settings.sound) x.settings.sound->PlayTune(music);
  x.StartTimed(TimedKind::Tune, 0);
}

void VoiceStatement(StatementContext& x) {
  const int16_t n = x.EvalAt(6);
  std::optional<PhraseSound> phrase = PhraseFor(n, x.settings.phraseFolder);
  if (!phrase || !x.settings.sound) return;
  if (phrase->isFile) {
    // With an error code the file test does not throw on a file system error; the phrase is
    // skipped like a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(phrase->name, ec)) return;
  }
  x.settings.sound->PlayPhrase(phrase->name, phrase->isFile);
}

void ClockStatement(StatementContext& x) {
  SoundOutput* sound = x.settings.sound;
  // An announcement already under way is not restarted, but the statement still starts its timed
  // action.
  if (sound && sound->ClockRunning() == 0) {
    const LocalTime now = x.settings.clock ? x.settings.clock() : LocalTime{};
    sound->StartClock(ClockWords(now.hour, now.minute));
  }
  x.StartTimed(TimedKind::Clock, 0);
}

}  // namespace ovel
