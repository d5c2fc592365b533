/*
 * Pins down the talking clock's command line: ParseOptions turns a list of arguments into an
 * Options value, and ParseClockTime turns one text into an hour and a minute, or nothing. Problems
 * come back as data in two ways: unknown arguments are gathered in ignored, while a known option
 * with a missing or bad value leaves a message in error. Refused time texts go through both
 * functions, so the two must agree on them.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace timecall {
namespace {

TEST(OptionsTest, SilentSwitchTakesDashOrSlashInAnyCase) {
  for (const char* arg : {"-silent", "/silent", "-Silent", "/SILENT", "-sIlEnT"}) {
    const Options options = ParseOptions({arg});
    EXPECT_TRUE(options.silent) << arg;
    EXPECT_TRUE(options.ignored.empty()) << arg;
    EXPECT_TRUE(options.error.empty()) << arg;
  }
}

TEST(OptionsTest, LookalikesOfTheSilentSwitchAreIgnoredNotObeyed) {
  // The near misses are a missing prefix, two dashes, extra letters, a backslash and a cut-off
  // word; each must land in ignored unchanged.
  for (const char* arg : {"silent", "--silent", "-silently", "\\silent", "-sil"}) {
    const Options options = ParseOptions({arg});
    EXPECT_FALSE(options.silent) << arg;
    EXPECT_EQ(options.ignored, std::vector<std::string>{arg});
  }
}

TEST(OptionsTest, NoArgumentsMeansTheWindowAtTheClocksTime) {
  const Options options = ParseOptions({});
  EXPECT_FALSE(options.silent);
  EXPECT_FALSE(options.printWords);
  EXPECT_FALSE(options.help);
  EXPECT_FALSE(options.time.has_value());
  EXPECT_TRUE(options.error.empty());
}

TEST(OptionsTest, TimeAndWordsTogether) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--time", "14:05", "--words"},
                                                                {"--words", "--time=14:05"}}) {
    const Options options = ParseOptions(args);
    ASSERT_TRUE(options.time.has_value());
    EXPECT_EQ(options.time->hour, 14);
    EXPECT_EQ(options.time->minute, 5);
    EXPECT_TRUE(options.printWords);
    EXPECT_TRUE(options.error.empty());
  }
}

TEST(OptionsTest, UnknownArgumentsAreCollected) {
  const Options options = ParseOptions({"-platform", "offscreen", "-silent"});
  EXPECT_TRUE(options.silent);
  // offscreen is an entry of its own, as the parser does not tie it to -platform, and the -silent
  // after both still takes effect.
  EXPECT_EQ(options.ignored, (std::vector<std::string>{"-platform", "offscreen"}));
}

TEST(OptionsTest, TimeWithoutValueIsAnError) {
  const Options options = ParseOptions({"--words", "--time"});
  EXPECT_NE(options.error.find("--time needs a time of day"), std::string::npos) << options.error;
}

TEST(OptionsTest, VersionAndLanguage) {
  const Options version = ParseOptions({"--version"});
  EXPECT_TRUE(version.version);
  EXPECT_TRUE(version.error.empty());
  // Accepted spellings, then refused values with the error they give.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--lang", "en"}, {"--lang=en"}}) {
    const Options options = ParseOptions(args);
    EXPECT_EQ(options.language, "en");
    EXPECT_TRUE(options.error.empty()) << options.error;
  }
  EXPECT_EQ(ParseOptions({"--lang=zh"}).language, "zh");
  // A missing value and an empty one are told apart: a final --lang asks for a language, while
  // --lang= is refused like any wrong value and quoted as ''.
  for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--lang"}, "--lang needs a language"},
           {{"--lang", "de"}, "--lang wants zh or en, not 'de'"},
           {{"--lang="}, "--lang wants zh or en, not ''"}}) {
    const Options options = ParseOptions(args);
    EXPECT_NE(options.error.find(message), std::string::npos) << options.error;
  }
}

struct TimeCase {
  const char* text;
  int hour;  // -1: rejected
  int minute;
};

// GoogleTest finds this by argument-dependent lookup and prints the text in failure messages
// instead of the struct's raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ClockTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ClockTimeTest, ParsesOnlyValidTimesOfDay) {
  const TimeCase& c = GetParam();
  const auto parsed = ParseClockTime(c.text);
  if (c.hour < 0) {
    EXPECT_FALSE(parsed.has_value());
    // The empty text comes this way too, so an empty argument after --time counts as a bad value,
    // not as a missing one.
    const Options options = ParseOptions({"--time", c.text});
    EXPECT_NE(options.error.find(std::string("not '") + c.text + "'"), std::string::npos)
        << options.error;
  } else {
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->hour, c.hour);
    EXPECT_EQ(parsed->minute, c.minute);
  }
}

// The hour may have one digit, as in 9:30, but the minute needs two, so 14:5 is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClockTimeTest,
    ::testing::Values(TimeCase{"14:05", 14, 5}, TimeCase{"00:00", 0, 0}, TimeCase{"23:59", 23, 59},
                      TimeCase{"9:30", 9, 30}, TimeCase{"24:00", -1, 0}, TimeCase{"12:60", -1, 0},
                      TimeCase{"1405", -1, 0}, TimeCase{"14:5", -1, 0}, TimeCase{"14:05:00", -1, 0},
                      TimeCase{"-1:05", -1, 0}, TimeCase{" 14:05", -1, 0}, TimeCase{"ab:cd", -1, 0},
                      TimeCase{"", -1, 0}, TimeCase{"123:00", -1, 0}),
    [](const ::testing::TestParamInfo<TimeCase>& p) {
      // Test names may not contain colons or spaces, so the index stands for the text: 24:00, the
      // fifth case, becomes Rejects4.
      return (p.param.hour < 0 ? "Rejects" : "Accepts") + std::to_string(p.index);
    });

}  // namespace
}  // namespace timecall
