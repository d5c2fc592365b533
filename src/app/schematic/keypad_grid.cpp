/*
 * Finds a keypad key by looking up each offset in its own table of ranges.
 */
#include "schematic/keypad_grid.h"

namespace ovelapp {
namespace {

struct Range {
  int lo, hi;
};
constexpr Range kColumns[] = {{30, 82}, {83, 135}, {135, 187}, {188, 240}};
constexpr Range kRows[] = {{4, 29}, {30, 55}, {56, 81}, {82, 107}};

template <size_t N>
int IndexIn(const Range (&ranges)[N], int v) {
  // Both bounds count: KeyAt(82, 30) gives column 0 and row 1, while dx = 29 lies in no column.
  for (size_t i = 0; i < N; ++i)
    if (ranges[i].lo <= v && v <= ranges[i].hi) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::optional<KeyCell> KeyAt(int dx, int dy) {
  const int column = IndexIn(kColumns, dx), row = IndexIn(kRows, dy);
  if (column < 0 || row < 0) return std::nullopt;
  return KeyCell{column, row};
}

}  // namespace ovelapp
