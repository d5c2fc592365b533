#include "basic/clock_source.h"

#include <chrono>
#include <ctime>

namespace ovel {

LocalTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  if (!localtime_r(&now, &parts)) return {};
  return {parts.tm_hour, parts.tm_min, parts.tm_sec};
}

uint64_t SystemClockSeed() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

int ProgramRandom::Draw(int n) {
  // splitmix64: one step gives well-mixed bits even from consecutive seeds.
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Multiply-shift maps 32 random bits onto 0 .. n - 1 with a bias below 2^-16 for n < 2^16.
  return static_cast<int>(((z >> 32) * static_cast<uint64_t>(n)) >> 32);
}

}  // namespace ovel
