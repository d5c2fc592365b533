#pragma once

#include <string_view>
#include <vector>

namespace timecall {

// A time of day as the clock shows it: hour 0-23, minute 0-59.
struct ClockTime {
  int hour = 0;
  int minute = 0;
};

// The words that announce `time`, in speaking order. Each word is also the name of its
// recording (the word + ".wav"). The hour is said on the 12-hour clock after 上午 or 下午;
// noon counts as afternoon. `time` must be in range (hour 0-23, minute 0-59).
std::vector<std::string_view> TimeWords(ClockTime time);

}  // namespace timecall
