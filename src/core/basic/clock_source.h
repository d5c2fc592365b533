// Where the program's idea of "now" comes from: the local time of day read by
// HOUR, MINUTE, SECOND and CLOCK, and the seed RANDOM takes at every draw. Both are
// injectable so that tests and the headless runner are repeatable.
#pragma once

#include <cstdint>
#include <functional>

#include "circuit/state_io.h"

namespace ovel {

struct LocalTime {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
};

using LocalTimeSource = std::function<LocalTime()>;
using SeedSource = std::function<uint64_t()>;

// The machine's local time.
LocalTime SystemLocalTime();
// The wall clock in milliseconds: draws within the same millisecond repeat.
uint64_t SystemClockSeed();

// RANDOM's generator: reseeded before every draw, uniform over 0 .. n - 1.
class ProgramRandom {
 public:
  void Seed(uint64_t seed) { state_ = seed; }
  // A draw in 0 .. n - 1 for n > 0.
  int Draw(int n);
  OVEL_STATE(state_)

 private:
  uint64_t state_ = 0;
};

}  // namespace ovel
