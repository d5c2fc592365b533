// The lines of a program the board skips: lines the line check rejects although they look
// meant to run (a missing quote, no REM word), and statements that run but do nothing (a
// lower-case keyword, IF without THEN, FOR without TO, a word the board does not know).
// The desktop program and the page mark them in their program panes; the runner adds them
// to a failure's message, which would otherwise blame a later symptom.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ovel {

enum class SkipReason {
  NoLineNumber,      // a quoted statement after REM, but no line number before it
  NoRem,             // a line number and a statement, but no REM word between them
  BrokenQuotes,      // the statement's double quotes are not one complete pair
  LowerCase,         // keywords and variables are upper case; a lower-case one does nothing
  UnknownStatement,  // no statement begins this way
  IfWithoutThen,     // IF ... GOTO 50: IF needs THEN
  ForWithoutTo,      // FOR needs TO
};

struct SkippedLine {
  size_t line = 0;  // 1-based editor line
  SkipReason reason = SkipReason::UnknownStatement;
  bool operator==(const SkippedLine&) const = default;
};

// The skipped lines in editor order. Blank lines and remarks (`10 REM "REM ..."`, a REM
// line without a quoted statement) are meant not to run and are not listed.
std::vector<SkippedLine> FindSkippedLines(std::string_view programText);

// A short code for tools ("if-without-then") and the reason in English and in Chinese,
// for fronts in either language.
struct SkipReasonTexts {
  std::string_view code;
  std::string_view english;
  std::string_view chinese;
};
const SkipReasonTexts& SkipReasonText(SkipReason reason);

}  // namespace ovel
