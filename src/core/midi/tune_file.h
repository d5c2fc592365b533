// From what a program asks for to the Standard MIDI File a synthesiser plays.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "midi/midi_properties.h"
#include "midi/music_string.h"

namespace ovel::midi {

struct TuneFile {
  std::vector<uint8_t> smf;  // empty when nothing sounds
  int64_t ticks = 0;         // from the start to the last event
  std::vector<SkippedElement> skipped;

  bool Playable() const { return !smf.empty(); }
};

TuneFile MusicStringFile(std::string_view music, const MidiProperties& props);
TuneFile NoteFile(int note, const MidiProperties& props);

}  // namespace ovel::midi
