/*
 * Turns YAML nodes into checked values for the scenario reader, and refuses a bad one with a
 * ReadError at the node's own position. The number readers go through the plain text of the node,
 * so a list, a map or an empty value is refused before any parsing.
 */
#include "read_error.h"

#include <charconv>
#include <cmath>
#include <set>

#include "circuit/float_chars.h"

namespace ovelcli::scenario {

std::string ScalarText(const YAML::Node& node, const std::string& what) {
  if (!node.IsScalar()) throw ReadError(node.Mark(), what + " must be a single value");
  return node.Scalar();
}

double NumberValue(const YAML::Node& node, const std::string& what) {
  const std::string text = ScalarText(node, what);
  double v = 0;
  auto [end, ec] = ovel::FromChars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "5V" fails although 5 was parsed; infinity and NaN are
  // refused as well.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    throw ReadError(node.Mark(), what + " must be a number, got '" + text + "'");
  return v;
}

long long WholeNumber(const YAML::Node& node, const std::string& what, long long min,
                      long long max) {
  const std::string text = ScalarText(node, what);
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "2.5" stops at the point and is refused, and so is a value too large for long long, which sets
  // ec.
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
    throw ReadError(node.Mark(), what + " must be a whole number from " + std::to_string(min) +
                                     " to " + std::to_string(max) + ", got '" + text + "'");
  return v;
}

void OnlyKeys(const YAML::Node& map, const std::vector<std::string>& allowed,
              const std::string& what) {
  for (const auto& kv : map) {
    const std::string key = ScalarText(kv.first, "a key");
    bool known = false;
    std::string list;
    for (const std::string& k : allowed) {
      known = known || key == k;
      list += (list.empty() ? "" : ", ") + k;
    }
    if (!known)
      throw ReadError(kv.first.Mark(),
                      "unknown key '" + key + "' in " + what + " (known: " + list + ")");
  }
}

// Goes through nested lists and maps to any depth. Equal keys in two different maps are fine, as
// each map has its own set.
void RefuseDuplicateKeys(const YAML::Node& node) {
  if (node.IsSequence())
    for (const YAML::Node& item : node) RefuseDuplicateKeys(item);
  if (!node.IsMap()) return;
  std::set<std::string> seen;
  for (const auto& kv : node) {
    if (kv.first.IsScalar() && !seen.insert(kv.first.Scalar()).second)
      throw ReadError(kv.first.Mark(), "the key '" + kv.first.Scalar() + "' is given twice");
    RefuseDuplicateKeys(kv.second);
  }
}

}  // namespace ovelcli::scenario
