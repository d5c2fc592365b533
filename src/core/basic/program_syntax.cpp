/*
 * Divides one program line into spans of offset, length and role. It relies on CheckLine, so a
 * line is marked as a program line exactly when the line table would accept it; other lines that
 * are not blank become a single Comment span. Spans come out in ascending order without overlap,
 * and separators between the tokens get none.
 */
#include "basic/program_syntax.h"

#include <algorithm>
#include <array>

#include "basic/line_table.h"

namespace ovel {
namespace {

// Statement words, longest first where one begins another, as programs write them.
constexpr std::string_view kKeywords[] = {
    "VUDORUZER", "RETURN", "RANDOM", "SECOND", "MINUTE", "GOSUB", "PRINT", "MOTOR", "CLOCK",
    "SERVO",     "VOICE",  "COLOR",  "PORTB",  "PORTC",  "PORTD", "THEN",  "GOTO",  "NEXT",
    "WAIT",      "PLAY",   "DDRB",   "DDRC",   "DDRD",   "PINB",  "PINC",  "PIND",  "HOUR",
    "ADC0",      "ADC1",   "ADC2",   "ADC3",   "ADC4",   "ADC5",  "FOR",   "END",   "KEY",
    "LED",       "FDX",    "BKX",    "LTX",    "RTX",    "STX",   "AND",   "NOT",   "SIN",
    "COS",       "MIC",    "PCX",    "REM",    "IF",     "TO",    "FD",    "BK",    "LT",
    "RT",        "OR",     "PC0",    "PC1",    "PC2",    "PC3",   "PC4",   "PC5",
};

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// `part` must be a view into `line`, since the offset is the distance between their data pointers.
size_t Offset(std::string_view line, std::string_view part) {
  return static_cast<size_t>(part.data() - line.data());
}

// Keywords and numbers inside the statement's quotes; the rest of it is String.
void StatementSpans(std::string_view text, size_t base, std::vector<SyntaxSpan>& out) {
  size_t plain = 0;  // start of the String stretch not yet emitted
  // Emits the plain text gathered before a keyword or number. For A=10 it first gives "A=" as
  // String, then 10 follows as Number.
  auto flush = [&](size_t upTo) {
    if (upTo > plain) out.push_back({base + plain, upTo - plain, SyntaxRole::String});
  };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    size_t len = 0;
    SyntaxRole role = SyntaxRole::String;
    if (IsUpper(c)) {
      size_t word = i;
      while (word < text.size() && (IsUpper(text[word]) || IsDigit(text[word]))) ++word;
      const std::string_view w = text.substr(i, word - i);
      // The whole run of capitals and digits has to match, so GOTO 10 has a keyword and a number,
      // but GOTO10 stays plain.
      if (std::find(std::begin(kKeywords), std::end(kKeywords), w) != std::end(kKeywords)) {
        len = w.size();
        role = SyntaxRole::Keyword;
      } else {
        // `plain` stays where it is, so the word joins the String stretch that the next flush
        // emits.
        i = word;  // a variable or an unknown word stays plain
        continue;
      }
    } else if (IsDigit(c)) {
      // Decimal and octal digits, or 0x and hexadecimal digits.
      const bool hex = c == '0' && i + 1 < text.size() && text[i + 1] == 'x';
      // The prefix 0x counts as two characters, so 0x1F gives one span of four.
      len = hex ? 2 : 1;
      while (
          i + len < text.size() &&
          (IsDigit(text[i + len]) ||
           (hex && std::string_view("abcdefABCDEF").find(text[i + len]) != std::string_view::npos)))
        ++len;
      role = SyntaxRole::Number;
    } else {
      ++i;
      continue;
    }
    flush(i);
    out.push_back({base + i, len, role});
    i += len;
    plain = i;
  }
  flush(text.size());
}

}  // namespace

std::vector<SyntaxSpan> ProgramLineSyntax(std::string_view line) {
  std::vector<SyntaxSpan> spans;
  const size_t end = line.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos) return spans;
  if (!CheckLine(line)) {
    const size_t start = line.find_first_not_of(" \t");
    spans.push_back({start, end + 1 - start, SyntaxRole::Comment});
    return spans;
  }
  std::array<std::string_view, 3> tokens;
  // CheckLine returns copies without positions, so the line is split again; its success means that
  // three tokens exist.
  FirstTokens(line, tokens);
  spans.push_back({Offset(line, tokens[0]), tokens[0].size(), SyntaxRole::LineNumber});
  spans.push_back({Offset(line, tokens[1]), tokens[1].size(), SyntaxRole::Keyword});
  // The statement in quotes: the quotes themselves are String.
  const size_t q = Offset(line, tokens[2]);
  spans.push_back({q, 1, SyntaxRole::String});
  // An accepted token has both its quotes, so the size minus 2 cannot wrap below zero.
  StatementSpans(tokens[2].substr(1, tokens[2].size() - 2), q + 1, spans);
  spans.push_back({q + tokens[2].size() - 1, 1, SyntaxRole::String});
  const size_t after = q + tokens[2].size();
  // CR and LF are not skipped here, so `rest` can land on a line break beyond `end`. The
  // comparison below then prevents an empty span or a length that wraps round.
  const size_t rest = line.find_first_not_of(" \t;", after);
  if (rest != std::string_view::npos && rest <= end)
    spans.push_back({rest, end + 1 - rest, SyntaxRole::Comment});
  return spans;
}

}  // namespace ovel
