/*
 * Turns program text into a searchable table of prepared statements. PrepareProgram splits the
 * text, checks each line with CheckLine, which builds on FirstTokens, and rewrites accepted
 * statements with PrepareStatement; rejected lines still take a row. Index must run after a change
 * to rows_, because FindRow searches the derived reach_ instead. FindLine relies on FindRow and
 * loads the row's prepared text into the caller's buffer.
 */
#include "basic/line_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

namespace ovel {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ';' || c == '\r' || c == '\n';
}

}  // namespace

size_t FirstTokens(std::string_view line, std::array<std::string_view, 3>& tokens) {
  size_t count = 0;
  size_t i = 0;
  while (count < tokens.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    char quote = 0;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      // A quote can open in the middle of a token, and one left open takes in the rest of the
      // line. The other quote character inside it is plain text.
      if (quote) {
        if (c == quote) quote = 0;
      } else if (IsSeparator(c)) {
        break;
      } else if (c == '"' || c == '\'') {
        quote = c;
      }
    }
    tokens[count++] = line.substr(start, i - start);
  }
  return count;
}

namespace {

// A signed decimal integer that fits in 32 bits, nothing else.
std::optional<int32_t> ParseLineNumber(std::string_view token) {
  // from_chars takes a minus sign but no plus, so one plus is dropped here; the inner test keeps
  // +-5 from passing as -5.
  if (!token.empty() && token[0] == '+') {
    token.remove_prefix(1);
    if (!token.empty() && token[0] == '-') return std::nullopt;
  }
  if (token.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value, 10);
  // Overflow sets ec, and stopping early leaves end short of the token's end, so 10A is rejected
  // instead of being read as 10.
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// Removes one level of double quotes: the leading quote and its closing partner go,
// doubled quotes inside become one. Text without a leading quote, or whose unquoted
// text would be empty, stays as it is.
std::string Dequote(std::string_view token) {
  if (token.empty() || token[0] != '"') return std::string(token);
  std::string out;
  for (size_t i = 1; i < token.size(); ++i) {
    if (token[i] == '"') {
      if (i + 1 < token.size() && token[i + 1] == '"') {
        out += '"';
        ++i;
        continue;
      }
      break;
    }
    out += token[i];
  }
  return out.empty() ? std::string(token) : out;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  size_t pos = 0;
  for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out.append(to);
  }
  if (pos == 0) return;
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

// The words OR, AND and NOT become operators everywhere except inside the keywords
// that contain them; those are swapped for a stand-in first and restored afterwards.
// The header word is protected as well, or its OR would turn it into VUD|UZER and
// no program could ever start.
constexpr std::pair<std::string_view, std::string_view> kReplacements[] = {
    {"<>", "#"},        {"<=", "$"},
    {">=", "!"},        {"FOR", "FZR"},
    {"PORT", "PZRT"},   {"MOTOR", "MOTZR"},
    {"COLOR", "COLZR"}, {"VUDORUZER", "VUDZRUZER"},
    {"OR", "|"},        {"FZR", "FOR"},
    {"PZRT", "PORT"},   {"MOTZR", "MOTOR"},
    {"COLZR", "COLOR"}, {"VUDZRUZER", "VUDORUZER"},
    {"NOT", "~"},       {"RANDOM", "RAZDOM"},
    {"AND", "}"},       {"RAZDOM", "RANDOM"},
    {" ", ""},          {"\t", ""},
};

}  // namespace

std::optional<CheckedLine> CheckLine(std::string_view line) {
  // The shortest line that can pass, such as 1 REM "A", has nine characters.
  if (line.size() <= 8) return std::nullopt;
  std::array<std::string_view, 3> tokens;
  if (FirstTokens(line, tokens) < 3) return std::nullopt;
  const std::optional<int32_t> number = ParseLineNumber(tokens[0]);
  if (!number) return std::nullopt;
  if (!tokens[1].starts_with("REM")) return std::nullopt;
  std::string statement = Dequote(tokens[2]);
  std::string quoted = Quote(statement);
  // Quoting the text again must reproduce the token exactly. That rejects a missing or unclosed
  // quote, text after the closing quote ("A=1"X gives back "A=1") and an empty "", which Dequote
  // returns unchanged.
  if (quoted != tokens[2]) return std::nullopt;
  if (statement.starts_with("REM")) return std::nullopt;
  return CheckedLine{*number, std::move(quoted), std::move(statement)};
}

std::string PrepareStatement(std::string_view statement) {
  std::string text(statement);
  // Table order matters: the swaps that shield a keyword come before the operator word inside it,
  // and blanks go last, so letters joined by their removal form no operator. IF A<=5 AND B=2 THEN
  // 10 becomes IFA$5}B=2THEN10.
  for (const auto& [from, to] : kReplacements) ReplaceAll(text, from, to);
  return text;
}

std::vector<std::string_view> SplitProgramLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Without this skip the LF of a CR LF pair would add an empty line and shift later rows away
    // from their editor lines.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void LineTable::PrepareProgram(std::string_view programText) {
  rows_.clear();
  for (std::string_view line : SplitProgramLines(programText)) {
    std::optional<CheckedLine> checked = CheckLine(line);
    if (!checked) {
      rows_.push_back({-1, std::string(LineRow::kRejected), std::string(LineRow::kRejected)});
      continue;
    }
    std::string prepared = PrepareStatement(checked->statement);
    rows_.push_back({checked->number, std::move(checked->quoted), std::move(prepared)});
  }
  Index();
}

void LineTable::LoadState(StateReader& in) {
  in.Get(rows_);
  Index();
}

void LineTable::Index() {
  reach_.resize(rows_.size());
  int32_t reach = std::numeric_limits<int32_t>::min();
  // Numbers 10, 30, -1, 20, 40 give reach 10, 30, 30, 30, 40, so target 20 finds the row numbered
  // 30 and target 31 the one numbered 40.
  for (size_t i = 0; i < rows_.size(); ++i) reach_[i] = reach = std::max(reach, rows_[i].number);
  hint_ = 0;
}

int32_t LineTable::FindLine(int32_t target, StatementBuffer& buffer) const {
  bool found = false;
  return FindLine(target, buffer, found);
}

int32_t LineTable::FindLine(int32_t target, StatementBuffer& buffer, bool& found) const {
  const int row = FindRow(target);
  found = row >= 0;
  if (!found) return -1;
  const LineRow& r = rows_[static_cast<size_t>(row)];
  buffer.Load(r.prepared);
  return r.number;
}

int LineTable::FindRow(int32_t target) const {
  const size_t n = reach_.size();
  const size_t h = hint_;
  // The hint is taken only where halving would give the same row, so an outdated hint costs time
  // but doesn't change the result. After row 0 with number 10, target 11 tries row 1 first.
  if (h < n && reach_[h] >= target && (h == 0 || reach_[h - 1] < target)) {
    hint_ = h + 1;
    return static_cast<int>(h);
  }
  const size_t row =
      static_cast<size_t>(std::lower_bound(reach_.begin(), reach_.end(), target) - reach_.begin());
  if (row == n) return -1;
  hint_ = row + 1;
  return static_cast<int>(row);
}

}  // namespace ovel
