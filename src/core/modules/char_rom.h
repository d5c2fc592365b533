// The LCD controller's character generator: the 5 x 8 patterns of the HD44780U with
// ROM code A00. The table is generated at build time from hd44780-a00.txt.
#pragma once

#include <array>
#include <cstdint>

namespace ovel {

// Eight rows, top first; the low five bits of a row are its dots, bit 4 the leftmost.
// Row 7 is the cursor row.
using CharRows = std::array<uint8_t, 8>;

extern const std::array<CharRows, 256> kCharRomA00;

}  // namespace ovel
