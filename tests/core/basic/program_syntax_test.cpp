/*
 * Splits sample program lines into spans and compares their roles and texts, flattened to one
 * string, with the expected ones.
 */
#include "basic/program_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace ovel {
namespace {

// Each span as role letter and text: n number, k keyword, s string, d digits, c comment.
std::string Describe(std::string_view line) {
  std::string out;
  for (const SyntaxSpan& s : ProgramLineSyntax(line)) {
    // The role value is the index, so these letters must stay in the order of the roles.
    const char role[] = {'n', 'k', 's', 'd', 'c'};
    out += role[static_cast<int>(s.role)];
    out += '[';
    out += line.substr(s.start, s.length);
    out += "] ";
  }
  return out;
}

// Blanks between tokens belong to no span, but inside the quotes they do: " A <> " is one string
// span, since variables and operators are not keywords.
TEST(ProgramSyntaxTest, Lines) {
  const struct {
    const char* line;
    const char* spans;
  } cases[] = {
      {R"(0 REM "VUDORUZER")", R"(n[0] k[REM] s["] k[VUDORUZER] s["] )"},
      {R"(10 REM "IF A <> 0x1F THEN 50" ; note)",
       R"(n[10] k[REM] s["] k[IF] s[ A <> ] d[0x1F] s[ ] k[THEN] s[ ] d[50] s["] c[note] )"},
      {R"(20 REM "PORTB 255")", R"(n[20] k[REM] s["] k[PORTB] s[ ] d[255] s["] )"},
      {R"(30 REM "REM a remark")", R"(c[30 REM "REM a remark"] )"},
      {"  just text  ", "c[just text] "},
      {"", ""},
      {R"(40 REM "AB = 1")", R"(n[40] k[REM] s["] s[AB = ] d[1] s["] )"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.line), c.spans) << c.line;
}

}  // namespace
}  // namespace ovel
