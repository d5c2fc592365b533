#include "basic/sine_table.h"

#include <array>
#include <cmath>
#include <numbers>

namespace ovel {
namespace {

std::array<int16_t, 360> BuildTable() {
  std::array<int16_t, 360> t{};
  for (int d = 0; d < 360; ++d) {
    // nearbyint rounds halves to even, as the platform's Round does.
    const double v = 128.0 + 127.0 * std::sin(d * std::numbers::pi / 180.0);
    t[static_cast<size_t>(d)] = static_cast<int16_t>(std::nearbyint(v));
  }
  return t;
}

}  // namespace

int16_t SineTable(int x) {
  static const std::array<int16_t, 360> kTable = BuildTable();
  int i = x % 360;
  if (i < 0) i += 360;
  return kTable[static_cast<size_t>(i)];
}

}  // namespace ovel
