#include "read_error.h"

#include <charconv>
#include <cmath>

namespace ovelcli::scenario {

std::string ScalarText(const YAML::Node& node, const std::string& what) {
  if (!node.IsScalar()) throw ReadError(node.Mark(), what + " must be a single value");
  return node.Scalar();
}

double NumberValue(const YAML::Node& node, const std::string& what) {
  const std::string text = ScalarText(node, what);
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    throw ReadError(node.Mark(), what + " must be a number, got '" + text + "'");
  return v;
}

long long WholeNumber(const YAML::Node& node, const std::string& what, long long min) {
  const std::string text = ScalarText(node, what);
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min)
    throw ReadError(node.Mark(), what + " must be a whole number of at least " +
                                     std::to_string(min) + ", got '" + text + "'");
  return v;
}

}  // namespace ovelcli::scenario
