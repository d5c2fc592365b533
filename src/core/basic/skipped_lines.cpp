/*
 * Sorts program lines by what CheckLine makes of them. A line that passes has its statement
 * prepared and judged by how it begins; a line that fails is split into up to three tokens, to
 * tell a mistyped statement from a remark. Either way a line yields at most one reason, and a line
 * without one is left out of the result. No state carries over from one line to the next.
 */
#include "basic/skipped_lines.h"

#include <array>
#include <cctype>
#include <optional>

#include "basic/line_table.h"

namespace ovel {
namespace {

// One leading sign is accepted, so "+10" and "-5" count as numbers, but a sign alone or an empty
// token does not.
bool IsNumber(std::string_view token) {
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
  if (token.empty()) return false;
  for (char c : token)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Why the line check rejected a line that looks meant to run; nothing for a remark.
std::optional<SkipReason> RejectedReason(std::string_view line) {
  std::array<std::string_view, 3> tokens;
  const size_t count = FirstTokens(line, tokens);
  if (count == 0) return std::nullopt;
  const bool number = IsNumber(tokens[0]);
  if (!number) {
    // "REM "PRINT 1"" without its number.
    if (count >= 2 && tokens[0].starts_with("REM") && tokens[1].starts_with("\""))
      return SkipReason::NoLineNumber;
    return std::nullopt;
  }
  // A number alone on its line holds no statement that could have been meant to run.
  if (count < 2) return std::nullopt;
  if (!tokens[1].starts_with("REM")) return SkipReason::NoRem;
  if (count < 3 || !tokens[2].starts_with("\"")) return std::nullopt;  // a remark
  // A remark statement in quotes is meant not to run, quoted well or not.
  if (tokens[2].substr(1).starts_with("REM")) return std::nullopt;
  // Number, REM and an opening quote are all there, so the quoting is left to blame, as in `10 REM
  // "PRINT 1`.
  return SkipReason::BrokenQuotes;
}

// Why a statement that passed the line check does nothing when it runs.
std::optional<SkipReason> IdleReason(std::string_view prepared) {
  if (prepared.empty()) return SkipReason::UnknownStatement;
  const char c0 = prepared[0];
  if (std::islower(static_cast<unsigned char>(c0))) return SkipReason::LowerCase;
  // Assignments are settled before the letter test below, which would refuse good ones: A is not
  // among its letters, yet `A=5` is valid. `1=5` is reported here.
  if (prepared.size() > 1 && prepared[1] == '=')
    return std::isupper(static_cast<unsigned char>(c0))
               ? std::nullopt
               : std::optional(SkipReason::UnknownStatement);
  if (prepared.starts_with("IF") && prepared.find("THEN") == std::string_view::npos)
    return SkipReason::IfWithoutThen;
  if (prepared.starts_with("FOR") && prepared.find("TO") == std::string_view::npos)
    return SkipReason::ForWithoutTo;
  // The letters no statement begins with.
  if (std::string_view("BCDEFGIKLMNPRSTVW").find(c0) == std::string_view::npos)
    return SkipReason::UnknownStatement;
  return std::nullopt;
}

}  // namespace

std::vector<SkippedLine> FindSkippedLines(std::string_view programText) {
  std::vector<SkippedLine> skipped;
  const std::vector<std::string_view> lines = SplitProgramLines(programText);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::optional<CheckedLine> checked = CheckLine(lines[i]);
    const std::optional<SkipReason> reason =
        checked ? IdleReason(PrepareStatement(checked->statement)) : RejectedReason(lines[i]);
    if (reason) skipped.push_back({i + 1, *reason});
  }
  return skipped;
}

// The enumerator's value picks the row, so the rows must keep the order of SkipReason, and a new
// reason needs its own row and a larger array. The table is static, so the returned reference
// stays valid.
const SkipReasonTexts& SkipReasonText(SkipReason reason) {
  static const std::array<SkipReasonTexts, 7> texts = {{
      {"no-line-number", "no line number before REM", "REM 前没有行号"},
      {"no-rem", "no REM between the line number and the statement", "行号和语句之间没有 REM"},
      {"broken-quotes", "the statement's double quotes do not pair up", "语句的双引号不成对"},
      {"lower-case", "a keyword or variable in lower case does nothing",
       "小写的关键字或变量不起作用"},
      {"unknown-statement", "no statement begins this way", "没有这样开头的语句"},
      {"if-without-then", "IF without THEN does nothing", "IF 没有 THEN, 不起作用"},
      {"for-without-to", "FOR without TO does nothing", "FOR 没有 TO, 不起作用"},
  }};
  return texts[static_cast<size_t>(reason)];
}

}  // namespace ovel
