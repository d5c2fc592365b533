// A scenario file that cannot be used: where (1-based line and column) and why.
#pragma once

#include <yaml-cpp/yaml.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace ovelcli::scenario {

struct ReadError : std::runtime_error {
  ReadError(const YAML::Mark& mark, const std::string& message)
      : std::runtime_error(message),
        line(mark.is_null() ? 0 : mark.line + 1),
        column(mark.is_null() ? 0 : mark.column + 1) {}
  int line, column;
};

// Every error of a file, so that its author sees them all at once: parts of the file that
// do not depend on each other are read each in `Collect`, and the file is refused at the end.
class ReadErrors {
 public:
  template <typename F>
  void Collect(F&& read) {
    try {
      read();
    } catch (const ReadError& e) {
      all_.push_back(e);
    }
  }
  void Add(const ReadError& e) { all_.push_back(e); }
  bool empty() const { return all_.empty(); }
  const std::vector<ReadError>& all() const { return all_; }

 private:
  std::vector<ReadError> all_;
};

// Thrown with every error a file has.
struct ReadFailures : std::runtime_error {
  explicit ReadFailures(std::vector<ReadError> e)
      : std::runtime_error(e.front().what()), errors(std::move(e)) {}
  std::vector<ReadError> errors;
};

// The node's text; a ReadError naming `what` when it is not a plain value.
std::string ScalarText(const YAML::Node& node, const std::string& what);
// The node as a number; a ReadError naming `what` otherwise.
double NumberValue(const YAML::Node& node, const std::string& what);
// The node as a whole number from `min` to `max`.
long long WholeNumber(const YAML::Node& node, const std::string& what, long long min,
                      long long max);
// A ReadError at the first key of the map that is not in `allowed`, listing the keys
// that are; `what` names the map ("the scenario", "lcd").
void OnlyKeys(const YAML::Node& map, const std::vector<std::string>& allowed,
              const std::string& what);

// A ReadError at the second of two equal keys in any map of the document (a parser keeps
// both, and a lookup would see only the first).
void RefuseDuplicateKeys(const YAML::Node& node);

}  // namespace ovelcli::scenario
