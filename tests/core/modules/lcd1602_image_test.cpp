// The LCD module's dot image: cursor, blink, display off, cells not shown, repaints.
#include <gtest/gtest.h>

#include <vector>

#include "circuit/catalogue.h"
#include "kinds/registry.h"
#include "modules/lcd1602.h"
#include "sim/simulator.h"

namespace ovel {
namespace {

using Glyph = TSimuLCD1602::Glyph;

Glyph WithUnderline(Glyph g) {
  g[7].fill(1);
  return g;
}

bool RowSet(const Glyph& g, int row) {
  for (uint8_t d : g[static_cast<size_t>(row)])
    if (d != 1) return false;
  return true;
}

bool AllDots(const Glyph& g, uint8_t value) {
  for (const auto& row : g)
    for (uint8_t d : row)
      if (d != value) return false;
  return true;
}

// A module alone on the canvas, driven by direct controller calls and ticked for its
// blink timer.
struct LcdAlone {
  LcdAlone() : lcd(dynamic_cast<TSimuLCD1602*>(sim.circuit().Place(*PaletteByItem(23)))) {}
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      now += 0.01;
      sim.Tick(0.01, now);
    }
  }
  // Instructions as the bus delivers them (it checks the cursor's visibility after each).
  void Do(std::initializer_list<uint8_t> instructions) {
    for (uint8_t b : instructions) {
      lcd->ExecuteInstruction(b);
      lcd->UpdateCursorVisibility();
    }
  }

  Simulator sim;
  TSimuLCD1602* lcd;
  double now = 0.0;
};

class LcdImage : public ::testing::Test, public LcdAlone {};

TEST_F(LcdImage, UnderlineCursorFollowsTheAddressCounter) {
  Do({0x38, 0x0E});
  lcd->WriteData('A');
  lcd->WriteData('B');
  EXPECT_EQ(lcd->cursorCell, 2);
  EXPECT_TRUE(RowSet(lcd->dots[2], 7));
  EXPECT_EQ(lcd->dots[0], lcd->patterns['A']);
  EXPECT_EQ(lcd->dots[1], lcd->patterns['B']);
  Do({0xC3});  // second line, cell 19
  EXPECT_EQ(lcd->dots[2], Glyph{});
  EXPECT_TRUE(RowSet(lcd->dots[19], 7));
  Do({0x0C});  // cursor off
  EXPECT_EQ(lcd->dots[19], Glyph{});
}

TEST_F(LcdImage, CursorOnAnAddressNotShownIsHidden) {
  Do({0x38, 0x0E, 0x80 | 0x20});
  EXPECT_EQ(lcd->cursorHidden, 1);
  for (const Glyph& g : lcd->dots) EXPECT_FALSE(RowSet(g, 7));
}

TEST_F(LcdImage, CursorShiftedOutAtTheEdgeLeavesNoUnderline) {
  Do({0x38, 0x0E});
  Do({0x1C});  // display right: address 0 now in cell 1
  EXPECT_EQ(lcd->cursorCell, 1);
  EXPECT_TRUE(RowSet(lcd->dots[1], 7));
  EXPECT_FALSE(RowSet(lcd->dots[0], 7));
  Do({0x18, 0x18});  // two steps left: address 0 leaves the window
  EXPECT_EQ(lcd->cursorHidden, 1);
  for (const Glyph& g : lcd->dots) EXPECT_FALSE(RowSet(g, 7));
}

TEST(LcdBlink, AlternatesEveryThirteenTicks) {
  for (uint8_t control : {uint8_t{0x0F}, uint8_t{0x0D}}) {  // with and without the underline
    SCOPED_TRACE(control);
    LcdAlone bench;
    TSimuLCD1602* lcd = bench.lcd;
    bench.Do({0x38, control});
    lcd->WriteData('A');
    bench.Do({0x80});
    const Glyph character =
        (control & 0x02) ? WithUnderline(lcd->patterns['A']) : lcd->patterns['A'];
    ASSERT_EQ(lcd->dots[0], character);
    std::vector<int> changes;
    Glyph last = lcd->dots[0];
    for (int t = 1; t <= 80; ++t) {
      bench.Tick();
      if (lcd->dots[0] == last) continue;
      last = lcd->dots[0];
      changes.push_back(t);
      const bool block = changes.size() % 2 == 1;
      EXPECT_EQ(last, block ? lcd->patterns[0xFF] : character) << t;
    }
    ASSERT_GE(changes.size(), 5u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 13);
  }
}

TEST_F(LcdImage, RepaintOnlyInTicksThatChangeDots) {
  Do({0x38, 0x0F, 0x80});
  int repaints = 0;
  for (int t = 0; t < 52; ++t) {
    lcd->needsRepaint = false;
    Tick();
    repaints += lcd->needsRepaint ? 1 : 0;
  }
  EXPECT_EQ(repaints, 4);
}

// A display switched off while the blink block shows must stay blank.
TEST_F(LcdImage, DisplayOffDuringBlinkStaysBlank) {
  Do({0x38, 0x0F});
  lcd->WriteData('A');
  Do({0x80});
  for (int t = 0; t < 30 && lcd->blinkPhase == 0; ++t) Tick();
  ASSERT_EQ(lcd->blinkPhase, 1);
  Do({0x08});
  for (int t = 0; t < 40; ++t) {
    Tick();
    for (const Glyph& g : lcd->dots) ASSERT_TRUE(AllDots(g, 0) || AllDots(g, 2));
  }
  Do({0x0C});
  EXPECT_EQ(lcd->dots[0], lcd->patterns['A']);
}

// In one-line mode the bottom cells are never drawn into, even when the cursor was
// last there in two-line mode and its address comes into view again.
TEST_F(LcdImage, BottomLineStaysHiddenInOneLineMode) {
  Do({0x38, 0x0E, 0xC5});
  lcd->WriteData('Q');
  Do({0x30});
  for (int i = 0; i < 70; ++i) {
    Do({0x18});
    for (int cell = 16; cell < 32; ++cell)
      ASSERT_TRUE(AllDots(lcd->dots[static_cast<size_t>(cell)], 2)) << i;
  }
}

}  // namespace
}  // namespace ovel
