// How long a tune plays, for outputs that follow simulated time instead of a
// sound card.
#pragma once

#include <optional>
#include <string_view>

#include "midi/midi_properties.h"

namespace ovel::midi {

// Seconds from the start of the music string's tune to its last event, at
// 10 ms per tick; nothing when no element sounds (the generator then plays
// nothing and a program does not wait).
std::optional<double> TuneLengthSeconds(std::string_view music,
                                        const MidiProperties& props = MidiProperties());

}  // namespace ovel::midi
