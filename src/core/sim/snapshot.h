// The whole session as a value: every component's state (port records and device
// fields), run control with the interpreter, the instruments' recordings, the sound
// output's waits, the tick counter and simulated time. It holds no pointers and no
// caches (the nets are rebuilt on restore); it fits only the circuit it was taken of.
#pragma once

#include <cstdint>
#include <string>

namespace ovel {

struct Snapshot {
  uint64_t tick = 0;  // ticks simulated before it was taken
  double time = 0.0;  // simulated seconds at that moment
  std::string bytes;  // the rest, as StateWriter wrote it
  bool operator==(const Snapshot&) const = default;
};

}  // namespace ovel
