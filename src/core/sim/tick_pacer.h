// Keeps ticks to a rate: on every timer event it says how many ticks the elapsed time
// asks for, so timer lateness is made up by the next event instead of being lost (a
// repeating 1 ms timer alone reaches only about 90 % of 1000 ticks per second). The debt
// is capped: after a stall (a dragged window, a busy machine) it is dropped rather than
// paid back in one burst.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ovel {

// The speeds offered to the user: a factor on the calibrated tick rate, 0 for "as fast as
// the machine allows".
struct SpeedChoice {
  const char* label;
  double factor;
};
inline constexpr std::array<SpeedChoice, 8> kSpeedChoices{{{"1/10", 0.1},
                                                           {"1/4", 0.25},
                                                           {"1/2", 0.5},
                                                           {"1", 1.0},
                                                           {"2", 2.0},
                                                           {"10", 10.0},
                                                           {"100", 100.0},
                                                           {"max", 0.0}}};
inline constexpr double kMaxSpeed = 0.0;

// A speed as written on the command line: one of the labels above ("1/4", "max") or a
// positive decimal factor up to 1000 ("0.25", "3"). Empty for anything else.
std::optional<double> ParseSpeed(std::string_view text);

class TickPacer {
 public:
  // The most time one event may owe: beyond it the debt is dropped.
  static constexpr double kMaxDebtSeconds = 0.05;

  // Starts counting at `now` (seconds) at `ticksPerSecond`; 0 or less: unpaced.
  void Start(double now, double ticksPerSecond);
  bool paced() const { return rate_ > 0.0; }
  double rate() const { return rate_; }

  // Ticks due at `now`: those the time since Start asks for and that have not run yet,
  // at most the cap. Unpaced: the cap of a paced source is meaningless, so INT64_MAX.
  int64_t Due(double now) const;
  // `count` ticks ran at `now`. When the source is still further behind than the cap
  // allows (it could not keep up, or it stalled), it starts counting afresh from `now`.
  void Ran(int64_t count, double now);

 private:
  int64_t Asked(double now) const;

  double start_ = 0.0;
  double rate_ = 0.0;
  int64_t done_ = 0;
  int64_t cap_ = 1;
};

}  // namespace ovel
