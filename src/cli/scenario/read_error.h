// A scenario file that cannot be used: where (1-based line and column) and why.
#pragma once

#include <yaml-cpp/yaml.h>
#include <stdexcept>
#include <string>

namespace ovelcli::scenario {

struct ReadError : std::runtime_error {
  ReadError(const YAML::Mark& mark, const std::string& message)
      : std::runtime_error(message),
        line(mark.is_null() ? 0 : mark.line + 1),
        column(mark.is_null() ? 0 : mark.column + 1) {}
  int line, column;
};

// The node's text; a ReadError naming `what` when it is not a plain value.
std::string ScalarText(const YAML::Node& node, const std::string& what);
// The node as a number; a ReadError naming `what` otherwise.
double NumberValue(const YAML::Node& node, const std::string& what);
// The node as a whole number of at least `min`.
long long WholeNumber(const YAML::Node& node, const std::string& what, long long min);

}  // namespace ovelcli::scenario
