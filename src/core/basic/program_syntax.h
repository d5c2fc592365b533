// What each stretch of a program line is, for colouring the program pane: the line
// number, the REM word, the quoted statement with its keywords and numbers, and remarks
// (lines that never execute, and text after the statement).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ovel {

enum class SyntaxRole { LineNumber, Keyword, String, Number, Comment };

struct SyntaxSpan {
  size_t start = 0;  // byte offsets into the line
  size_t length = 0;
  SyntaxRole role = SyntaxRole::Comment;
  bool operator==(const SyntaxSpan&) const = default;
};

// Spans in line order; stretches without a span (blanks) are plain text. A line that the
// line check rejects is one Comment span: it never executes.
std::vector<SyntaxSpan> ProgramLineSyntax(std::string_view line);

}  // namespace ovel
