// The line table: one row per editor line with the line number, the quoted
// statement and the prepared statement the interpreter executes. Rows keep the
// editor's order, also for rejected lines, so a row always matches its editor line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/statement_buffer.h"
#include "circuit/state_io.h"

namespace ovel {

struct LineRow {
  int32_t number = -1;   // -1 for a rejected line
  std::string quoted;    // column 1: the statement in double quotes, or "*ERROR*"
  std::string prepared;  // column 2: what executes, or "*ERROR*"

  std::string numberText() const { return std::to_string(number); }  // column 0
  static constexpr std::string_view kRejected = "*ERROR*";
  OVEL_STATE(number, quoted, prepared)
};

// Splits off up to three tokens of a program line (separators: blank, tab, ";", line
// breaks); a quote (single or double) runs to the same quote character and keeps
// separators inside the token. The tokens view the line itself. Returns the number found.
size_t FirstTokens(std::string_view line, std::array<std::string_view, 3>& tokens);

// A line that passed the line check: its number, quoted statement Q and statement D.
struct CheckedLine {
  int32_t number = 0;
  std::string quoted;
  std::string statement;
};

// The line check: number, a word beginning with REM, one complete double-quoted
// statement that is not itself a remark. Empty when the line is rejected.
std::optional<CheckedLine> CheckLine(std::string_view line);

// Replaces the multi-character operators and OR, AND, NOT by one-character
// operators and removes blanks.
std::string PrepareStatement(std::string_view statement);

// The editor's lines: split at CR LF, CR or LF; a final line break adds no empty line.
std::vector<std::string_view> SplitProgramLines(std::string_view text);

class LineTable {
 public:
  // Rebuilds the whole table from the program text.
  void PrepareProgram(std::string_view programText);

  // The first row in table order whose number is at least target: its prepared
  // statement goes into the buffer and its number is returned. -1 (buffer untouched)
  // when no row qualifies.
  int32_t FindLine(int32_t target, StatementBuffer& buffer) const;
  // The same, telling a found row numbered -1 (a rejected row, reached by a negative
  // target) from no row at all.
  int32_t FindLine(int32_t target, StatementBuffer& buffer, bool& found) const;
  // The row FindLine(target) would take, -1 when none qualifies. Rows are editor lines, so
  // this is also the editor line of the statement a step would execute next.
  int FindRow(int32_t target) const;

  const std::vector<LineRow>& rows() const { return rows_; }
  void SaveState(StateWriter& out) const { out.Put(rows_); }
  void LoadState(StateReader& in);

 private:
  void Index();

  std::vector<LineRow> rows_;
  // reach_[i]: the largest number among rows 0..i. It never falls, so the first row whose
  // reach is at least a target is found by halving, and that row is the first whose own
  // number is (rows before it all fall short). A run mostly goes on at the row after the
  // last one found, so that row is tried first.
  std::vector<int32_t> reach_;
  mutable size_t hint_ = 0;
};

}  // namespace ovel
