#pragma once

#include <string_view>
#include <vector>

namespace timecall {

// A time of day as the clock shows it: hour 0-23, minute 0-59.
struct ClockTime {
  int hour = 0;
  int minute = 0;
};

// The words that announce `time`, in speaking order, as timecall shows and plays them: each
// word is also the name of its recording (the word + ".wav"). The rule is the simulator's
// (clockwords/clock_words.h).
std::vector<std::string_view> TimeWords(ClockTime time);

}  // namespace timecall
