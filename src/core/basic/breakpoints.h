// The program lines a run pauses before: a small sorted set of line numbers, looked up
// on every step, so a plain sorted vector rather than a node-based set.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ovel {

class Breakpoints {
 public:
  bool Contains(int32_t line) const;
  // Adds the line when it is missing, removes it when present; true when it is now set.
  bool Toggle(int32_t line);
  void Set(std::span<const int32_t> lines);
  void Clear() { lines_.clear(); }
  bool empty() const { return lines_.empty(); }
  const std::vector<int32_t>& lines() const { return lines_; }

 private:
  std::vector<int32_t> lines_;  // ascending, no repeats
};

}  // namespace ovel
