// Expected values in scenario files: a text, exact or a /pattern/, and a number,
// exact or an inclusive [low, high] range.
#pragma once

#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace ovelcli::scenario {

class TextMatcher {
 public:
  // "/.../" is a regular expression (ECMAScript) that must match the whole text;
  // anything else must equal it. Throws std::regex_error for a bad pattern.
  explicit TextMatcher(std::string written);
  bool Matches(std::string_view text) const;
  // The expectation as written: "HELLO" in quotes, or the /pattern/.
  std::string Describe() const;

 private:
  std::string written_;
  std::shared_ptr<const std::regex> pattern_;
};

class NumberMatcher {
 public:
  static NumberMatcher Exactly(double v) { return {v, v}; }
  static NumberMatcher Between(double low, double high) { return {low, high}; }
  bool Matches(double v) const;
  std::string Describe() const;

 private:
  NumberMatcher(double low, double high) : low_(low), high_(high) {}
  double low_, high_;
};

// A number as the checks print it: integers without a fraction, others briefly.
std::string FormatNumber(double v);
// A text in double quotes, for messages.
std::string Quoted(const std::string& text);
// ["a", "b"]; a long list shows only its last entries, after a count of the others.
std::string QuotedList(const std::vector<std::string>& items);

}  // namespace ovelcli::scenario
