/*
 * Reads the character ROM table directly, eight row bytes per code, to check its blank codes, the
 * five-bit limit on rows and a few complete glyphs.
 */
#include "modules/char_rom.h"

#include <gtest/gtest.h>

namespace ovel {
namespace {

bool Blank(int code) {
  for (uint8_t row : kCharRomA00[static_cast<size_t>(code)])
    if (row) return false;
  return true;
}

TEST(CharRom, BlankRangesAndTheFullBlock) {
  for (int code = 0x00; code <= 0x1F; ++code) EXPECT_TRUE(Blank(code)) << code;
  for (int code = 0x80; code <= 0xA0; ++code) EXPECT_TRUE(Blank(code)) << code;
  EXPECT_TRUE(Blank(0x20));
  EXPECT_TRUE(Blank(0xFE));
  for (uint8_t row : kCharRomA00[0xFF]) EXPECT_EQ(row, 0x1F);
}

TEST(CharRom, EveryRowFitsFiveColumnsAndTheCursorRowIsFree) {
  // Stops before 0xFF because the full block fills row 7 as well, which would fail the cursor-row
  // check below.
  for (int code = 0; code < 0xFF; ++code) {
    for (uint8_t row : kCharRomA00[static_cast<size_t>(code)]) EXPECT_LE(row, 0x1F) << code;
    EXPECT_EQ(kCharRomA00[static_cast<size_t>(code)][7], 0) << code;
  }
}

struct GlyphCase {
  int code;
  CharRows rows;
};

TEST(CharRom, KnownGlyphs) {
  // Bit 4 is the leftmost dot: in the right arrow, 0x04, 0x02, 0x1F read as 00100, 00010, 11111,
  // so the tip points right.
  const GlyphCase cases[] = {
      {'A', {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}},
      {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E, 0x00}},
      {0x5C, {0x11, 0x0A, 0x1F, 0x04, 0x1F, 0x04, 0x04, 0x00}},  // yen sign
      {0x7E, {0x00, 0x04, 0x02, 0x1F, 0x02, 0x04, 0x00, 0x00}},  // right arrow
      {0x7F, {0x00, 0x04, 0x08, 0x1F, 0x08, 0x04, 0x00, 0x00}},  // left arrow
      {0xDF, {0x1C, 0x14, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x00}},  // degree-like mark
  };
  for (const GlyphCase& c : cases)
    EXPECT_EQ(kCharRomA00[static_cast<size_t>(c.code)], c.rows) << c.code;
}

}  // namespace
}  // namespace ovel
