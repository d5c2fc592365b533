// Standard MIDI File bytes of a stream: format 0, one track, 50 ticks per
// quarter note and an explicit tempo of 500000 µs per quarter note.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/midi_stream.h"

namespace ovel::midi {

std::vector<uint8_t> WriteSmf(const std::vector<StreamEvent>& stream);

}  // namespace ovel::midi
