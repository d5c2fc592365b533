/*
 * Measures a music string's playing time from the same event stream that a tune file is written
 * from; 250 ticks give 2.5 s.
 */
#include "midi/tune_length.h"

#include "midi/midi_stream.h"
#include "midi/music_string.h"

namespace ovel::midi {

std::optional<double> TuneLengthSeconds(std::string_view music, const MidiProperties& props) {
  const ParsedMusic parsed = ParseMusicString(music, props);
  if (parsed.tune.events.empty()) return std::nullopt;
  return static_cast<double>(StreamTicks(BuildStream(parsed.tune, props))) * kSecondsPerTick;
}

}  // namespace ovel::midi
