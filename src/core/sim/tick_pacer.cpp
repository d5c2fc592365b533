/*
 * Parses speed factors and counts ticks against elapsed time. Due subtracts the ticks reported to
 * Ran from those the clock asks for, so a batch that is not reported is asked for again.
 */
#include "sim/tick_pacer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "circuit/float_chars.h"

namespace ovel {

std::optional<double> ParseSpeed(std::string_view text) {
  for (const SpeedChoice& c : kSpeedChoices)
    if (text == c.label) return c.factor;
  double v = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = FromChars(text.data(), end, v, std::chars_format::fixed);
  // The whole text must be a number: "1e2" stops at the e and is refused.
  if (ec != std::errc() || ptr != end || !(v > 0.0) || v > 1000.0) return {};
  return v;
}

void TickPacer::Start(double now, double ticksPerSecond) {
  start_ = now;
  rate_ = ticksPerSecond > 0.0 && std::isfinite(ticksPerSecond) ? ticksPerSecond : 0.0;
  done_ = 0;
  cap_ = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(rate_ * kMaxDebtSeconds)));
}

int64_t TickPacer::Asked(double now) const {
  // A hair of tolerance so that a tick due exactly now is not missed by rounding.
  return static_cast<int64_t>(std::floor((now - start_) * rate_ + 1e-9));
}

int64_t TickPacer::Due(double now) const {
  if (!paced()) return std::numeric_limits<int64_t>::max();
  return std::clamp<int64_t>(Asked(now) - done_, 0, cap_);
}

void TickPacer::Ran(int64_t count, double now) {
  if (!paced()) return;
  done_ += count;
  // At 1000 ticks per second cap_ is 50: with 200 asked and 50 run, 150 are owed, so counting
  // restarts.
  if (Asked(now) - done_ > cap_) {
    start_ = now;
    done_ = 0;
  }
}

}  // namespace ovel
