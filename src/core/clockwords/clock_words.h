// The words of the spoken time. The simulator's CLOCK statement and the talking clock
// timecall both say the time with the same recorded words; this is the one rule for
// which words, in which order. No dependencies: timecall links it and nothing else of
// the simulator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ovel {

// One recorded word under both of its names.
struct ClockWord {
  std::string_view name;  // the simulator's recording name: "XZ", "SHANGWU", "SHI", "5"
  std::string_view spoken;  // what timecall shows and plays (<spoken>.wav): "XZ", "上午", "拾", "5"
};

// The words that announce hour:minute, in speaking order: "now", morning or afternoon
// (noon counts as afternoon), the hour on the 12-hour clock, "o'clock", then "exactly"
// or the minutes and "minutes". Hours 10-12 are "ten" plus the units; two o'clock takes
// the counting form 两 (but twelve keeps the digit); minutes below ten keep their leading
// zero and 10-19 are said without a leading one. Out-of-range values are taken modulo
// 24 and 60.
std::vector<ClockWord> TimeAnnouncement(int hour, int minute);

// The simulator's resource name of a clock word's recording: "BS_<name>WAV".
std::string ClockWordResource(std::string_view name);

}  // namespace ovel
