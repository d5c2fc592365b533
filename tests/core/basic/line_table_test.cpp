#include <gtest/gtest.h>

#include <random>
#include <string>

#include "basic/line_table.h"

namespace ovel {
namespace {

struct RowCase {
  const char* line;
  const char* column0;
  const char* column1;
  const char* column2;
};

// The worked examples of the line table.
const RowCase kWorkedExamples[] = {
    {R"(0 REM "VUDORUZER")", "0", R"("VUDORUZER")", "VUDORUZER"},
    {R"(10 REM "IF A <> B AND C >= 2 THEN 50")", "10", R"("IF A <> B AND C >= 2 THEN 50")",
     "IFA#B}C!2THEN50"},
    {R"(0020 REM "FOR I = 1 TO 10")", "20", R"("FOR I = 1 TO 10")", "FORI=1TO10"},
    {R"(30 REM "PORTB 255")", "30", R"("PORTB 255")", "PORTB255"},
    {R"(40 REM "A = NOT B OR C")", "40", R"("A = NOT B OR C")", "A=~B|C"},
    {R"(50 REM "REM comment")", "-1", "*ERROR*", "*ERROR*"},
    {R"(60 REM FD 10)", "-1", "*ERROR*", "*ERROR*"},
    {R"(1 REM "E")", "1", R"("E")", "E"},
    {R"(7 REM "")", "-1", "*ERROR*", "*ERROR*"},
    {R"(70 LET "A=1")", "-1", "*ERROR*", "*ERROR*"},
};

// More lines through the check and the preparation.
const RowCase kMoreLines[] = {
    // A statement token of two quotes fails the quoting test even on a long line.
    {R"(100    REM      "")", "-1", "*ERROR*", "*ERROR*"},
    // Tokens after the third are ignored, also after a ";".
    {R"(12 REM "PRINT 1";comment here)", "12", R"("PRINT 1")", "PRINT1"},
    {"13\tREMARK\t\"WAIT 2\"  trailing", "13", R"("WAIT 2")", "WAIT2"},
    // Runs of separators give no empty tokens.
    {R"(14 ;; REM ; "E")", "14", R"("E")", "E"},
    // Sign and leading zeros are dropped from the number; a sign pair or letters fail.
    {R"(+15 REM "E")", "15", R"("E")", "E"},
    {R"(-3 REM "E")", "-3", R"("E")", "E"},
    {R"(+-3 REM "E")", "-1", "*ERROR*", "*ERROR*"},
    {R"(1A REM "E")", "-1", "*ERROR*", "*ERROR*"},
    {R"($1F REM "E")", "-1", "*ERROR*", "*ERROR*"},
    {R"(99999999999 REM "E")", "-1", "*ERROR*", "*ERROR*"},
    {R"(2147483647 REM "E")", "2147483647", R"("E")", "E"},
    // The second token must begin with REM, case-sensitively.
    {R"(16 rem "PRINT 1")", "-1", "*ERROR*", "*ERROR*"},
    // A quoted stretch keeps its blanks inside the token; doubled quotes stand for one.
    {R"(17 REM "PRINT ""A"" 1")", "17", R"("PRINT ""A"" 1")", R"(PRINT"A"1)"},
    // Text after the closing quote in the same token, or a missing closing quote, fails.
    {R"(18 REM "PRINT 1"X)", "-1", "*ERROR*", "*ERROR*"},
    {R"(19 REM "PRINT 1)", "-1", "*ERROR*", "*ERROR*"},
    // Single quotes also group blanks, but the statement must be double-quoted.
    {R"(21 REM 'PRINT 1')", "-1", "*ERROR*", "*ERROR*"},
    // A remark written with leading blanks is not a remark.
    {R"(22 REM " REM x")", "22", R"(" REM x")", "REMx"},
    // Only FOR, PORT, MOTOR, COLOR and RANDOM (and the header word) keep their OR, AND, NOT.
    {R"(23 REM "MOTOR 1,2")", "23", R"("MOTOR 1,2")", "MOTOR1,2"},
    {R"(24 REM "A = RANDOM(6) AND 3")", "24", R"("A = RANDOM(6) AND 3")", "A=RANDOM(6)}3"},
    {R"(25 REM "A = COLOR1 + NOTE + WORD + BAND")", "25", R"("A = COLOR1 + NOTE + WORD + BAND")",
     "A=COLOR1+~E+W|D+B}"},
    // Stand-ins already in the text come out as the real words.
    {R"(26 REM "FZR PZRT MOTZR COLZR RAZDOM")", "26", R"("FZR PZRT MOTZR COLZR RAZDOM")",
     "FORPORTMOTORCOLORRANDOM"},
    // Operators are replaced left to right without rescanning: "<>=" is "#=".
    {R"(27 REM "A = 1 <>= 2 <= 3")", "27", R"("A = 1 <>= 2 <= 3")", "A=1#=2$3"},
    {"28 REM \"A =\t1\"", "28", "\"A =\t1\"", "A=1"},
    // Lower-case keywords stay as they are (and will do nothing when executed).
    {R"(29 REM "fd 10 or 2")", "29", R"("fd 10 or 2")", "fd10or2"},
};

void ExpectRow(const RowCase& c) {
  LineTable table;
  table.PrepareProgram(c.line);
  ASSERT_EQ(table.rows().size(), 1u) << c.line;
  const LineRow& row = table.rows()[0];
  EXPECT_EQ(row.numberText(), c.column0) << c.line;
  EXPECT_EQ(row.quoted, c.column1) << c.line;
  EXPECT_EQ(row.prepared, c.column2) << c.line;
}

TEST(LineTable, WorkedExamples) {
  for (const RowCase& c : kWorkedExamples) ExpectRow(c);
}

TEST(LineTable, LineCheckAndPreparation) {
  for (const RowCase& c : kMoreLines) ExpectRow(c);
}

TEST(LineTable, LengthLimitIsEightCharacters) {
  EXPECT_TRUE(CheckLine(R"(1 REM "E")").has_value());  // nine characters
  EXPECT_FALSE(CheckLine(R"(1 REM "")").has_value());  // eight
  EXPECT_FALSE(CheckLine(R"(1REM "E")").has_value());  // eight, and only two tokens
}

TEST(LineTable, RejectedRowsKeepTheirPlaceInEditorOrder) {
  LineTable table;
  table.PrepareProgram("0 REM \"VUDORUZER\"\r\nrubbish\r\n\r\n10 REM \"PRINT 1\"\r\n");
  ASSERT_EQ(table.rows().size(), 4u);
  EXPECT_EQ(table.rows()[0].number, 0);
  EXPECT_EQ(table.rows()[1].number, -1);
  EXPECT_EQ(table.rows()[1].prepared, "*ERROR*");
  EXPECT_EQ(table.rows()[2].number, -1);
  EXPECT_EQ(table.rows()[3].number, 10);
}

TEST(LineTable, LineBreaksOfEveryKindSplitLines) {
  EXPECT_EQ(SplitProgramLines("a\r\nb\rc\nd").size(), 4u);
  EXPECT_EQ(SplitProgramLines("a\n").size(), 1u);
  EXPECT_EQ(SplitProgramLines("a\n\n").size(), 2u);
  EXPECT_EQ(SplitProgramLines("").size(), 0u);
}

TEST(LineTable, FindLineScansInTableOrder) {
  LineTable table;
  table.PrepareProgram("10 REM \"PRINT 10\"\n30 REM \"PRINT 30\"\n20 REM \"PRINT 20\"\n");
  StatementBuffer buffer;
  struct {
    int target;
    int found;
    const char* statement;
  } cases[] = {{0, 10, "PRINT10"},  {10, 10, "PRINT10"}, {11, 30, "PRINT30"}, {20, 30, "PRINT30"},
               {21, 30, "PRINT30"}, {30, 30, "PRINT30"}, {-5, 10, "PRINT10"}};
  for (const auto& c : cases) {
    EXPECT_EQ(table.FindLine(c.target, buffer), c.found) << c.target;
    EXPECT_EQ(buffer.view(), c.statement) << c.target;
  }
  // No row qualifies: -1 and the buffer keeps what it had.
  EXPECT_EQ(table.FindLine(31, buffer), -1);
  EXPECT_EQ(buffer.view(), "PRINT10");
}

// The row search is indexed and remembers where it last found a row; it must still give
// what a scan from the first row gives, for tables in any order, with rejected rows, for
// targets in sequence (as a run asks) and at random, and after the table is restored.
TEST(LineTable, FindRowEqualsAScanFromTheFirstRow) {
  std::mt19937 rng(3);
  for (int round = 0; round < 40; ++round) {
    std::string text;
    const int lines = 1 + static_cast<int>(rng() % 60);
    for (int i = 0; i < lines; ++i)
      text += rng() % 8 == 0
                  ? "junk\n"
                  : std::to_string(static_cast<int>(rng() % 400) - 50) + " REM \"PRINT 1\"\n";
    LineTable table;
    table.PrepareProgram(text);
    auto scan = [&](int32_t target) {
      for (size_t i = 0; i < table.rows().size(); ++i)
        if (table.rows()[i].number >= target) return static_cast<int>(i);
      return -1;
    };
    std::string saved;
    StateWriter out(saved);
    table.SaveState(out);
    LineTable restored;
    StateReader in(saved);
    restored.LoadState(in);
    for (int k = 0; k < 300; ++k) {
      const int32_t target = k < 150 ? k * 3 - 60 : static_cast<int32_t>(rng() % 500) - 70;
      ASSERT_EQ(table.FindRow(target), scan(target)) << text << target;
      ASSERT_EQ(restored.FindRow(target), scan(target)) << text << target;
    }
  }
}

TEST(LineTable, NegativeTargetFindsARejectedRowAndSaysItWasFound) {
  LineTable table;
  table.PrepareProgram("junk line here\n10 REM \"PRINT 1\"\n");
  StatementBuffer buffer;
  bool found = false;
  EXPECT_EQ(table.FindLine(-7, buffer, found), -1);
  EXPECT_TRUE(found);
  EXPECT_EQ(buffer.view(), "*ERROR*");
  EXPECT_EQ(table.FindLine(11, buffer, found), -1);
  EXPECT_FALSE(found);
}

TEST(LineTable, StatementBufferKeeps128Characters) {
  const std::string longStatement = "A=" + std::string(200, '1');
  LineTable table;
  table.PrepareProgram("5 REM \"" + longStatement + "\"");
  ASSERT_EQ(table.rows()[0].prepared, longStatement);  // the table keeps it all
  StatementBuffer buffer;
  ASSERT_EQ(table.FindLine(0, buffer), 5);
  EXPECT_EQ(buffer.view(), longStatement.substr(0, 128));
  EXPECT_EQ(buffer.At(128), '\0');
  EXPECT_EQ(buffer.At(5000), '\0');
}

TEST(StatementBuffer, ShorterStatementLeavesNoStaleText) {
  StatementBuffer buffer;
  buffer.Load("PRINT12345");
  buffer.Load("W");
  EXPECT_EQ(buffer.view(), "W");
  for (size_t i = 1; i < 12; ++i) EXPECT_EQ(buffer.At(i), '\0') << i;
}

TEST(StatementBuffer, FindStopsAtTheFirstTerminator) {
  StatementBuffer buffer;
  buffer.Load("IFA=1THEN20");
  EXPECT_EQ(buffer.Find("THEN"), 5u);
  buffer.Terminate(5);
  EXPECT_EQ(buffer.Find("THEN"), std::string_view::npos);
  EXPECT_EQ(buffer.Find("THEN", 6), std::string_view::npos);  // "HEN20" from 6
  EXPECT_EQ(buffer.Find("20", 6), 9u);
}

}  // namespace
}  // namespace ovel
