/*
 * Builds the word list of a spoken time by appending, in speaking order, the half of the day, the
 * hour and the minutes. For example, 14:05 gives XZ, 下午, 两, 点, 0, 5, 分.
 */
#include "clockwords/clock_words.h"

#include <array>

namespace ovel {
namespace {

constexpr ClockWord kNow{"XZ", "XZ"};
constexpr ClockWord kMorning{"SHANGWU", "上午"};
constexpr ClockWord kAfternoon{"XIAWU", "下午"};
constexpr ClockWord kTen{"SHI", "拾"};
constexpr ClockWord kTwo{"LIANG", "两"};
constexpr ClockWord kOClock{"DIAN", "点"};
constexpr ClockWord kMinutes{"FEN", "分"};
constexpr ClockWord kExactly{"ZHENG", "整"};
constexpr std::array<ClockWord, 10> kDigits = {{{"0", "0"},
                                                {"1", "1"},
                                                {"2", "2"},
                                                {"3", "3"},
                                                {"4", "4"},
                                                {"5", "5"},
                                                {"6", "6"},
                                                {"7", "7"},
                                                {"8", "8"},
                                                {"9", "9"}}};

// The second addition keeps negative input in range, since % keeps the sign: hour -1 becomes 23.
int Modulo(int value, int base) {
  return (value % base + base) % base;
}

}  // namespace

std::vector<ClockWord> TimeAnnouncement(int hour, int minute) {
  int h = Modulo(hour, 24);
  const int m = Modulo(minute, 60);
  std::vector<ClockWord> words{kNow};
  if (h <= 11) {
    words.push_back(kMorning);
  } else {
    // Noon stays 12 so that it is said as ten plus two; 13 to 23 become 1 to 11. Midnight stays 0
    // and is said with the digit 0.
    if (h != 12) h -= 12;
    words.push_back(kAfternoon);
  }
  if (h >= 10) words.push_back(kTen);
  if (h == 2)
    words.push_back(kTwo);
  else if (h < 10)
    words.push_back(kDigits[static_cast<size_t>(h)]);
  else if (h != 10)
    words.push_back(kDigits[static_cast<size_t>(h - 10)]);
  words.push_back(kOClock);
  if (m == 0) {
    words.push_back(kExactly);
    return words;
  }
  const int tens = m / 10;
  // 5 gives 0 5, 10 gives just 拾, 15 gives 拾 5 and 40 gives 4 拾.
  if (tens != 1) words.push_back(kDigits[static_cast<size_t>(tens)]);
  if (m >= 10) words.push_back(kTen);
  if (m % 10 != 0) words.push_back(kDigits[static_cast<size_t>(m % 10)]);
  words.push_back(kMinutes);
  return words;
}

std::string ClockWordResource(std::string_view name) {
  return "BS_" + std::string(name) + "WAV";
}

}  // namespace ovel
