#include "time_words.h"

#include <cassert>

namespace timecall {

namespace {
constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
}

std::vector<std::string_view> TimeWords(ClockTime time) {
  assert(time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59);
  std::vector<std::string_view> words{"XZ"};
  int h = time.hour;
  if (h <= 11) {
    words.push_back("上午");
  } else {
    if (h != 12) h -= 12;
    words.push_back("下午");
  }
  // Hours 10-12 are "ten" plus the units; two o'clock takes the counting form 两, but
  // twelve keeps the digit (十二, never 十两).
  if (h >= 10) words.push_back("拾");
  if (h == 2) {
    words.push_back("两");
  } else if (h < 10) {
    words.push_back(kDigits[h]);
  } else if (h - 10 != 0) {
    words.push_back(kDigits[h - 10]);
  }
  words.push_back("点");

  const int m = time.minute;
  if (m == 0) {
    words.push_back("整");
    return words;
  }
  // Minutes below ten keep their leading 零 (两点零五分); 10-19 are said 十, 十一 ... without 一.
  const int tens = m / 10;
  if (tens != 1) words.push_back(kDigits[tens]);
  if (m >= 10) words.push_back("拾");
  if (m % 10 != 0) words.push_back(kDigits[m % 10]);
  words.push_back("分");
  return words;
}

}  // namespace timecall
