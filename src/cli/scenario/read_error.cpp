#include "read_error.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

namespace ovelcli::scenario {
namespace {

// A number as std::from_chars reads it. Emscripten's C++ library has no from_chars for
// floating point; strtod (in the C locale) reads the same numbers once what from_chars
// refuses and strtod takes is refused first: leading space or '+', hexadecimal.
bool ReadDouble(const std::string& text, double& v) {
#ifdef __EMSCRIPTEN__
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find_first_of("xX") != std::string::npos)
    return false;
  char* end = nullptr;
  errno = 0;
  v = std::strtod(text.c_str(), &end);
  return errno != ERANGE && end == text.c_str() + text.size();
#else
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size();
#endif
}

}  // namespace

std::string ScalarText(const YAML::Node& node, const std::string& what) {
  if (!node.IsScalar()) throw ReadError(node.Mark(), what + " must be a single value");
  return node.Scalar();
}

double NumberValue(const YAML::Node& node, const std::string& what) {
  const std::string text = ScalarText(node, what);
  double v = 0;
  if (!ReadDouble(text, v) || !std::isfinite(v))
    throw ReadError(node.Mark(), what + " must be a number, got '" + text + "'");
  return v;
}

long long WholeNumber(const YAML::Node& node, const std::string& what, long long min,
                      long long max) {
  const std::string text = ScalarText(node, what);
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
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
