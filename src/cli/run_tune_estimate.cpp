#include "run_tune_estimate.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace ovelcli {
namespace {

constexpr double kSecondsPerTick = 0.010;  // 50 ticks per quarter note at 500000 us
constexpr long kDefaultDuration = 50;

// A decimal field; `fallback` when it is empty or not a number.
long Field(std::string_view text, long fallback) {
  long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() ? v : fallback;
}

}  // namespace

double EstimateTuneSeconds(const std::string& musicString) {
  std::string_view rest = musicString;
  long previousTime = 0;
  long durationInForce = kDefaultDuration;
  long clock = 0;  // ticks from the start to the current element
  long end = 0;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string_view element = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    if (element.empty()) continue;
    // time;item;duration, or item;duration with the time carried over.
    std::string_view fields[3];
    int n = 0;
    for (size_t start = 0; n < 3;) {
      const size_t semi = element.find(';', start);
      fields[n++] = element.substr(start, semi == std::string_view::npos ? semi : semi - start);
      if (semi == std::string_view::npos) break;
      start = semi + 1;
    }
    const bool hasTime = n == 3 || (!element.empty() && element[0] >= '0' && element[0] <= '9');
    const std::string_view timeText = hasTime ? fields[0] : std::string_view{};
    const std::string_view item = hasTime ? fields[1] : fields[0];
    const std::string_view durationText = hasTime ? fields[2] : fields[1];
    const long time = timeText.empty() ? previousTime : Field(timeText, -1);
    if (time < 0) continue;
    previousTime = time;
    const long duration = Field(durationText, 0);
    if (duration > 0) durationInForce = duration;
    clock += time;
    // A program change ("I...") sounds nothing; a note lasts the duration in force.
    const bool note = !item.empty() && item[0] != 'I' && item[0] != 'i';
    end = std::max(end, note ? clock + durationInForce : clock);
  }
  return static_cast<double>(end) * kSecondsPerTick;
}

}  // namespace ovelcli
