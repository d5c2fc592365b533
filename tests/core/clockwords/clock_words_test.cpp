#include "clockwords/clock_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace ovel {
namespace {

// name -> spoken word, as the speech build pairs them when it makes the recordings.
std::map<std::string, std::string> RecordedPairs() {
  std::ifstream in(OVEL_SOURCE_DIR "/resources/speech/clock_words.tsv");
  std::map<std::string, std::string> pairs;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    std::string name, spoken;
    std::getline(row, name, '\t');
    std::getline(row, spoken, '\t');
    pairs[name] = spoken;
  }
  return pairs;
}

// Both names of every word of every minute of the day are a recorded pair, so the
// simulator and timecall say the same words from the same recordings.
TEST(TimeAnnouncement, EveryWordIsARecordedPair) {
  const std::map<std::string, std::string> recorded = RecordedPairs();
  ASSERT_EQ(recorded.size(), 18u);
  for (int hour = 0; hour < 24; ++hour)
    for (int minute = 0; minute < 60; ++minute)
      for (const ClockWord& word : TimeAnnouncement(hour, minute)) {
        const auto it = recorded.find(std::string(word.name));
        ASSERT_NE(it, recorded.end()) << word.name << " at " << hour << ":" << minute;
        EXPECT_EQ(it->second, word.spoken) << word.name;
      }
}

TEST(TimeAnnouncement, OutOfRangeTimesWrapInsteadOfReadingPastTheDigits) {
  const auto names = [](int h, int m) {
    std::string s;
    for (const ClockWord& w : TimeAnnouncement(h, m)) s += std::string(w.name) + ",";
    return s;
  };
  EXPECT_EQ(names(24, 60), names(0, 0));
  EXPECT_EQ(names(-1, -1), names(23, 59));
  EXPECT_EQ(names(38, 125), names(14, 5));
  EXPECT_EQ(ClockWordResource("XIAWU"), "BS_XIAWUWAV");
}

}  // namespace
}  // namespace ovel
