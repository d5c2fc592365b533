#include "time_words.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <set>
#include <string>

namespace timecall {
namespace {

// The announcement as the window's label shows it: every word followed by a comma.
std::string Spoken(int hour, int minute) {
  std::string text;
  for (std::string_view word : TimeWords({hour, minute})) {
    text.append(word);
    text.push_back(',');
  }
  return text;
}

struct Case {
  int hour;
  int minute;
  const char* words;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.hour << ':' << c.minute;
}

class TimeWordsTest : public ::testing::TestWithParam<Case> {};

TEST_P(TimeWordsTest, SaysTheTime) {
  const Case& c = GetParam();
  EXPECT_EQ(Spoken(c.hour, c.minute), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Times, TimeWordsTest,
    ::testing::Values(
        // two o'clock takes the counting form, minutes below ten keep their 0
        Case{14, 5, "XZ,下午,两,点,0,5,分,"},
        // noon is afternoon; twelve is ten and the digit 2, not 两
        Case{12, 0, "XZ,下午,拾,2,点,整,"},
        // midnight hour is hour 0
        Case{0, 7, "XZ,上午,0,点,0,7,分,"},
        // ten alone, and minutes 10-19 without a leading 1
        Case{10, 15, "XZ,上午,拾,点,拾,5,分,"},
        // whole tens of minutes end with 拾
        Case{22, 20, "XZ,下午,拾,点,2,拾,分,"}, Case{9, 30, "XZ,上午,9,点,3,拾,分,"},
        Case{0, 45, "XZ,上午,0,点,4,拾,5,分,"},
        // more hours: two in the morning, the last minute of each half day, eleven, one p.m.
        Case{2, 0, "XZ,上午,两,点,整,"}, Case{11, 59, "XZ,上午,拾,1,点,5,拾,9,分,"},
        Case{23, 59, "XZ,下午,拾,1,点,5,拾,9,分,"}, Case{13, 10, "XZ,下午,1,点,拾,分,"},
        Case{0, 0, "XZ,上午,0,点,整,"}, Case{20, 1, "XZ,下午,8,点,0,1,分,"}),
    [](const ::testing::TestParamInfo<Case>& p) {
      char name[8];
      std::snprintf(name, sizeof name, "at%02d%02d", p.param.hour, p.param.minute);
      return std::string(name);
    });

// Every minute of the day gives a well-formed announcement made only of recorded words.
TEST(TimeWordsAllDay, EveryMinuteUsesOnlyTheEighteenWords) {
  const std::set<std::string_view> recorded{"XZ", "上午", "下午", "拾", "两", "点",
                                            "分", "整",   "0",    "1",  "2",  "3",
                                            "4",  "5",    "6",    "7",  "8",  "9"};
  for (int hour = 0; hour < 24; ++hour) {
    for (int minute = 0; minute < 60; ++minute) {
      SCOPED_TRACE(std::to_string(hour) + ":" + std::to_string(minute));
      const auto words = TimeWords({hour, minute});
      ASSERT_GE(words.size(), 4u);
      EXPECT_EQ(words[0], "XZ");
      EXPECT_EQ(words[1], hour < 12 ? "上午" : "下午");
      EXPECT_EQ(words.back(), minute == 0 ? "整" : "分");
      for (std::string_view word : words) EXPECT_EQ(recorded.count(word), 1u) << word;
    }
  }
}

}  // namespace
}  // namespace timecall
