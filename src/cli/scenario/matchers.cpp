/*
 * Tests observed texts and numbers against expected values and words both for messages. A text
 * pattern is compiled once, at construction, and copies of the matcher share it. Matching changes
 * no state, so calls may come in any order.
 */
#include "matchers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ovelcli::scenario {

TextMatcher::TextMatcher(std::string written) : written_(std::move(written)) {
  // The size test keeps a lone "/" literal; "//" is an empty pattern, which matches only empty
  // text.
  if (written_.size() >= 2 && written_.front() == '/' && written_.back() == '/')
    pattern_ = std::make_shared<const std::regex>(written_.substr(1, written_.size() - 2));
}

bool TextMatcher::Matches(std::string_view text) const {
  return pattern_ ? std::regex_match(text.begin(), text.end(), *pattern_) : text == written_;
}

std::string TextMatcher::Describe() const {
  return pattern_ ? written_ : Quoted(written_);
}

// Device values are 32-bit floats printed as doubles; an exact expectation allows
// for that rounding.
bool NumberMatcher::Matches(double v) const {
  // Relative above 1, absolute below: 200 gets 0.0002, 0.5 gets 0.000001. NaN fails both
  // comparisons.
  const double slack = 1e-6 * std::max(1.0, std::fabs(v));
  return v >= low_ - slack && v <= high_ + slack;
}

std::string NumberMatcher::Describe() const {
  if (low_ == high_) return FormatNumber(low_);
  return "between " + FormatNumber(low_) + " and " + FormatNumber(high_);
}

std::string FormatNumber(double v) {
  char buf[64];
  // Whole numbers from 1e15 up take the short form too, which keeps six significant digits:
  // 1234567.5 gives 1.23457e+06.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // Escaped so that a quote inside the text can't look like its end.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string QuotedList(const std::vector<std::string>& items) {
  // A program that prints in a loop leaves thousands of lines; the report shows the end.
  constexpr size_t kShown = 12;
  // With 15 items first is 3, so items 3 to 14 are shown.
  const size_t first = items.size() > kShown ? items.size() - kShown : 0;
  std::string out = "[";
  if (first > 0) out += "(" + std::to_string(first) + " before), ";
  for (size_t i = first; i < items.size(); ++i) out += (i > first ? ", " : "") + Quoted(items[i]);
  return out + "]";
}

}  // namespace ovelcli::scenario
