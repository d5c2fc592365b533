// The MIDI event stream of a tune: the controller set-up that puts the
// generator's properties on the channels, the tune's events with delta times,
// and the pitch glide of the first note.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/midi_properties.h"
#include "midi/tune.h"

namespace ovel::midi {

struct StreamEvent {
  uint32_t delta = 0;  // ticks since the previous event
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;  // unused by program changes

  bool operator==(const StreamEvent&) const = default;
};

// The generator keeps its events in one block of 12-byte records that must stay
// below 64 KiB; events beyond that are dropped.
inline constexpr size_t kStreamEventBytes = 12;
inline constexpr size_t kStreamBlockBytes = 65536;
inline constexpr size_t kMaxStreamEvents = (kStreamBlockBytes - 1) / kStreamEventBytes;

// The stream of a tune with at least one event.
std::vector<StreamEvent> BuildStream(const Tune& tune, const MidiProperties& props);

// Ticks from the stream's start to its last event.
int64_t StreamTicks(const std::vector<StreamEvent>& stream);

}  // namespace ovel::midi
