// PLAY, the voice phrase and CLOCK, and the pure rules behind them: the music
// string of a tune, the resource or file of a phrase number, the words of a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/statement_context.h"
#include "clockwords/clock_words.h"  // ClockWordResource

namespace ovel {

// The music string for PLAY's pairs of hex digits (note, duration): the note is
// entry n + keyShift - 1 of C4..C7 (a rest "I0" for n = 0), each element starting
// when the previous one's d x 12 ticks have passed. An odd last character is ignored.
std::string BuildMusicString(std::string_view tune, int keyShift);

struct PhraseSound {
  std::string name;  // resource name, or the file's path when isFile
  bool isFile = false;
};
// What the voice phrase n plays: "M_%.2dWAV" for 0..93, "F_%.2dWAV" for 100..193, the
// file WAV/n.WAV in `folder` for 300..393; nothing otherwise. Whether the file
// exists is not tested here.
std::optional<PhraseSound> PhraseFor(int n, const std::string& folder);

// The recording names of the words that announce hour:minute ("XZ", "SHANGWU"/"XIAWU",
// digits, "SHI", "LIANG", "DIAN", "ZHENG", "FEN"); see TimeAnnouncement.
std::vector<std::string> ClockWords(int hour, int minute);

void PlayStatement(StatementContext& x);
void VoiceStatement(StatementContext& x);
void ClockStatement(StatementContext& x);

}  // namespace ovel
