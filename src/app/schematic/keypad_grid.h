// Which key of the 4 x 4 keypad lies under a point of its body.
#pragma once

#include <optional>

namespace ovelapp {

struct KeyCell {
  int column;
  int row;
  bool operator==(const KeyCell&) const = default;
};

// dx, dy: offsets from the keypad body's top-left corner. Columns are tested in order,
// so the shared bound 135 belongs to column 1.
std::optional<KeyCell> KeyAt(int dx, int dy);

}  // namespace ovelapp
