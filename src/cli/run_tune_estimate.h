// A stand-in for the music generator's own timing until its parser is linked into
// the runner: how long a music string sounds, at 10 ms per MIDI tick.
#pragma once

#include <string>

namespace ovelcli {

// Seconds from the first element's start to the end of the last note. Elements are
// time;item;duration with the time and duration carried over as the generator
// carries them (duration 50 until one is set); items are not checked.
double EstimateTuneSeconds(const std::string& musicString);

}  // namespace ovelcli
