/*
 * Keeps the breakpoint lines sorted and free of repeats through every edit, as the binary searches
 * require.
 */
#include "basic/breakpoints.h"

#include <algorithm>

namespace ovel {

bool Breakpoints::Contains(int32_t line) const {
  return !lines_.empty() && std::binary_search(lines_.begin(), lines_.end(), line);
}

bool Breakpoints::Toggle(int32_t line) {
  auto it = std::lower_bound(lines_.begin(), lines_.end(), line);
  if (it != lines_.end() && *it == line) {
    lines_.erase(it);
    return false;
  }
  lines_.insert(it, line);
  return true;
}

void Breakpoints::Set(std::span<const int32_t> lines) {
  lines_.assign(lines.begin(), lines.end());
  std::sort(lines_.begin(), lines_.end());
  // std::unique drops only neighbouring repeats, hence the sort first: 30, 10, 30 becomes 10, 30.
  lines_.erase(std::unique(lines_.begin(), lines_.end()), lines_.end());
}

}  // namespace ovel
