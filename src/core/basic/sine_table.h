// The 360-entry sine table behind SIN and COS: 128 + 127 sin(d degrees), rounded,
// so values run from 1 to 255 with 128 at 0 and 180 degrees.
#pragma once

#include <cstdint>

namespace ovel {

// The entry for x degrees; x is taken modulo 360 into 0..359.
int16_t SineTable(int x);

}  // namespace ovel
