// The tune of a single note, as `PlayNote` and `Play` sound it.
#pragma once

#include "midi/midi_properties.h"
#include "midi/tune.h"

namespace ovel::midi {

// MIDI note `note` (limited to 0…127) for `Duration` ticks with the selected
// instrument. No events when `Duration` is negative or longer than any tune.
Tune MakeNoteTune(int note, const MidiProperties& props);

// The note `Play` sounds: `Note` in `Octave`.
int PlayedNote(const MidiProperties& props);

}  // namespace ovel::midi
