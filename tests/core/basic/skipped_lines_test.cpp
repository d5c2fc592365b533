/*
 * Checks which program lines FindSkippedLines reports, where and why. The table cases each run one
 * line under a valid header, so a report can only concern that line. A longer program then checks
 * the line counting, and the last test walks the reason texts.
 */
#include "basic/skipped_lines.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ovel {
namespace {

// Each line after the header, alone: skipped for this reason, or (nullopt) run or meant
// as a remark.
struct LineCase {
  const char* line;
  std::optional<SkipReason> reason;
};

// Missing quotes are judged by what the line seems to be: `"PRINT 1` without its closing quote is
// reported, while an unclosed `"REM a remark` passes as a remark.
const LineCase kLines[] = {
    {R"(10 REM "PRINT 1)", SkipReason::BrokenQuotes},
    {R"(10 REM PRINT 1")", std::nullopt},  // no quoted statement: a remark
    {R"(10 REM "PRINT "A"")", SkipReason::BrokenQuotes},
    {R"(10 PRINT 1)", SkipReason::NoRem},
    {R"(REM "PRINT 1")", SkipReason::NoLineNumber},
    {R"(10 REM "print 1")", SkipReason::LowerCase},
    {R"(10 REM "a = 1")", SkipReason::LowerCase},
    {R"(10 REM "IF A > 1 GOTO 50")", SkipReason::IfWithoutThen},
    {R"(10 REM "FOR I = 1 5")", SkipReason::ForWithoutTo},
    {R"(10 REM "HELLO")", SkipReason::UnknownStatement},
    {R"(10 REM "IF A > 1 THEN 50")", std::nullopt},
    {R"(10 REM "FOR I = 1 TO 5")", std::nullopt},
    {R"(10 REM "A = A + 1")", std::nullopt},
    {R"(10 REM "PORTB A OR 1")", std::nullopt},
    {R"(1 REM "REM a remark")", std::nullopt},
    {R"(1 REM "REM a remark)", std::nullopt},
    {R"(5 REM just words)", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
};

TEST(SkippedLines, EachLineWithItsReason) {
  for (const LineCase& c : kLines) {
    const std::string program = std::string("0 REM \"VUDORUZER\"\n") + c.line + "\n";
    const std::vector<SkippedLine> found = FindSkippedLines(program);
    if (!c.reason) {
      EXPECT_TRUE(found.empty()) << c.line;
    } else {
      ASSERT_EQ(found.size(), 1u) << c.line;
      EXPECT_EQ(found[0], (SkippedLine{2, *c.reason})) << c.line;
    }
  }
}

TEST(SkippedLines, EditorLinesOfAWholeProgram) {
  const char* program =
      "0 REM \"VUDORUZER\"\r\n"
      "\r\n"
      "10 REM \"DDRB 1\"\r\n"
      "20 REM \"portb 0\"\r\n"
      "30 REM \"PRINT 1\r\n"
      "40 REM \"GOTO 20\"";
  EXPECT_EQ(FindSkippedLines(program),
            (std::vector<SkippedLine>{{4, SkipReason::LowerCase}, {5, SkipReason::BrokenQuotes}}));
}

TEST(SkippedLines, EveryReasonHasItsCodeAndBothTexts) {
  std::set<std::string_view> codes;
  // The loop ends at ForWithoutTo, so a reason added after it is not covered until this bound
  // moves.
  for (int r = 0; r <= static_cast<int>(SkipReason::ForWithoutTo); ++r) {
    const SkipReasonTexts& t = SkipReasonText(static_cast<SkipReason>(r));
    EXPECT_FALSE(t.english.empty());
    EXPECT_FALSE(t.chinese.empty());
    // insert gives false in second when the code is already in the set, so two reasons sharing a
    // code fail here.
    EXPECT_TRUE(codes.insert(t.code).second) << t.code;
  }
}

}  // namespace
}  // namespace ovel
