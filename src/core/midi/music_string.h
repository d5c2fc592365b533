// Music strings: "time;item;duration" elements separated by commas, for
// example "0;C4;50,0;E4;50,0;G4;50" (a chord) or "C4;24,24;D4;24" (two notes).
// Omitted parts are carried over from the element before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "midi/midi_properties.h"
#include "midi/tune.h"

namespace ovel::midi {

// An element that sounds nothing, and why (for messages; it is otherwise ignored).
struct SkippedElement {
  int index = 0;        // 0-based position among the comma-separated elements
  std::string element;  // as written, after trimming and upper-casing
  std::string reason;
};

struct ParsedMusic {
  Tune tune;
  std::vector<SkippedElement> skipped;
};

// Reads a music string against the generator's properties (default length,
// octave, instrument, channel). Never fails: elements that cannot sound are
// listed in `skipped` and neither advance the time nor produce events.
ParsedMusic ParseMusicString(std::string_view text, const MidiProperties& props);

}  // namespace ovel::midi
