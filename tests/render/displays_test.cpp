// Segments, matrix dots, bar LEDs and LCD dots light where their state says.
#include "render_fixture.h"

namespace ovel::render::testing {
namespace {

// --- Seven-segment displays -----------------------------------------------------

struct SegmentCase {
  const char* caption;
  int digit, segment;  // segment 7 is the decimal point
  QPoint probe;        // inside that segment, body coordinates
};

class SegmentTest : public ::testing::TestWithParam<SegmentCase> {};

template <typename Display>
void CheckSegment(const SegmentCase& k) {
  auto d = Make<Display>(k.caption);
  const Drawing dark(*d);
  d->segments[static_cast<size_t>(k.digit)][static_cast<size_t>(k.segment)] = 1;
  const Drawing lit(*d);
  EXPECT_EQ(dark.At(k.probe.x(), k.probe.y()), argb::kDarkRed);
  EXPECT_EQ(lit.At(k.probe.x(), k.probe.y()), argb::kRed);
  // Nothing else changed: only that segment's own pixels differ.
  int changed = 0;
  for (int y = 0; y < d->bodyHeight; ++y)
    for (int x = 0; x < d->bodyWidth; ++x)
      if (dark.At(x, y) != lit.At(x, y)) {
        ++changed;
        EXPECT_EQ(lit.At(x, y), argb::kRed);
      }
  EXPECT_GT(changed, 20);
  EXPECT_LT(changed, 400);
}

TEST_P(SegmentTest, LitSegmentTurnsBrightRed) {
  const SegmentCase& k = GetParam();
  if (std::string_view(k.caption) == "2位数码管")
    CheckSegment<TSimuSegDispTwo>(k);
  else
    CheckSegment<TSimuSegDispSix>(k);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentTest,
    ::testing::Values(SegmentCase{"2位数码管", 0, 0, {17 + 29, 20 + 3}},         // a
                      SegmentCase{"2位数码管", 1, 6, {93 + 27, 20 + 43}},        // g
                      SegmentCase{"2位数码管", 1, 2, {93 + 48, 20 + 63}},        // c
                      SegmentCase{"2位数码管", 0, 7, {70 + 5, 96 + 5}},          // point
                      SegmentCase{"6位数码管", 0, 3, {17 + 20, 20 + 66}},        // d
                      SegmentCase{"6位数码管", 5, 1, {17 + 305 + 38, 20 + 18}},  // b
                      SegmentCase{"6位数码管", 5, 7, {59 + 305 + 4, 81 + 4}}));  // point

TEST(SegmentDisplay, DarkDisplayShowsEveryFigureEightInDarkRed) {
  auto d = Make<TSimuSegDispTwo>("2位数码管");
  const Drawing dark(*d);
  const int darkRed = dark.Count({10, 10, 149, 109}, [](QRgb c) { return c == argb::kDarkRed; });
  // Two full figure eights and their points: several hundred pixels each.
  EXPECT_GT(darkRed, 1200);
  EXPECT_EQ(dark.Count({10, 10, 149, 109}, [](QRgb c) { return c == argb::kRed; }), 0);
}

// --- Dot matrices ---------------------------------------------------------------

struct DotCase {
  int row, column;
  QPoint probe;      // inside the dot, off its highlight
  QPoint highlight;  // the dot's white highlight
};

TEST(DotMatrix16, PixelRowZeroColumnFifteenIsTheTopRightDot) {
  auto m = Make<TSimuDotMat1616>("LED点阵16x16");
  const Drawing dark(*m);
  m->pixels[0][15] = 1;
  const Drawing lit(*m);
  const int x = 16 + 13 * 15, y = 16;  // the dot's box
  EXPECT_EQ(dark.At(x + 6, y + 7), argb::kDarkRed);
  EXPECT_EQ(lit.At(x + 6, y + 7), argb::kRed);
  EXPECT_EQ(lit.At(x + 3, y + 3), argb::kWhite);
  // Its neighbours stay dark.
  EXPECT_EQ(lit.At(x - 13 + 6, y + 7), argb::kDarkRed);
  EXPECT_EQ(lit.At(x + 6, y + 13 + 7), argb::kDarkRed);
}

class DotMatrix32Test : public ::testing::TestWithParam<DotCase> {};

TEST_P(DotMatrix32Test, LitPixelShowsAtItsRowAndColumn) {
  const DotCase& k = GetParam();
  auto m = Make<TSimuDotMat3232>("LED点阵32x32");
  m->pixels[static_cast<size_t>(k.row)][static_cast<size_t>(k.column)] = 1;
  const Drawing d(*m);
  EXPECT_EQ(d.At(k.probe.x(), k.probe.y()), argb::kRed);
  EXPECT_EQ(d.At(k.highlight.x(), k.highlight.y()), argb::kWhite);
  const int lit = d.Count({10, 10, 268, 268}, [](QRgb c) { return c == argb::kRed; });
  EXPECT_GT(lit, 20);
  EXPECT_LT(lit, 49);  // one 7 x 7 dot at most
}

INSTANTIATE_TEST_SUITE_P(Dots, DotMatrix32Test,
                         ::testing::Values(DotCase{0, 0, {20, 20}, {18, 18}},
                                           DotCase{31, 0, {20, 268}, {18, 266}},
                                           DotCase{5, 17, {16 + 136 + 4, 16 + 40 + 4}, {154, 58}}));

// --- Eight-LED bar --------------------------------------------------------------

TEST(BitDisp, EachLedLightsItsOwnBar) {
  auto bar = Make<TSimuBitDisp>("8位发光二极管");
  for (size_t lit = 0; lit < 8; ++lit) {
    bar->leds = {};
    bar->leds[lit] = 1;
    const Drawing d(*bar);
    for (size_t i = 0; i < 8; ++i)
      EXPECT_EQ(d.At(17 + 21 * static_cast<int>(i) + 7, 38), i == lit ? argb::kRed : argb::kDarkRed)
          << "lit " << lit << " probe " << i;
  }
}

// --- LCD ------------------------------------------------------------------------

constexpr QRgb kDotOff = 0xFF00DC55;

TEST(LcdDots, ZeroIsUnlitOneIsDarkAndAnythingElseEndsTheCell) {
  LcdDotImage dots{};
  dots[0][0][0] = 1;                       // cell 0 top left: on
  dots[1][0][0] = 0;                       // cell 1: first dot off,
  dots[1][0][1] = 2;                       // then the cell ends
  dots[1][0][2] = 1;                       // so this is never drawn
  for (auto& row : dots[17]) row.fill(2);  // cell 17 not shown at all
  dots[31][7][4] = 1;                      // the last dot of all
  const Drawing d(291, 119, [&](QPainter& p) {
    QPainterSurface s(p);
    PaintLcdDotImage(s, dots);
  });
  EXPECT_EQ(d.At(17, 20), argb::kBlack);
  EXPECT_EQ(d.At(18, 22), argb::kBlack);  // a dot is 2 x 3
  EXPECT_EQ(d.At(20, 20), kDotOff);
  EXPECT_TRUE(IsEmpty(d.At(19, 20)));  // the gap between dots
  EXPECT_EQ(d.At(33, 20), kDotOff);
  EXPECT_TRUE(IsEmpty(d.At(36, 20)));
  EXPECT_TRUE(IsEmpty(d.At(39, 20)));
  EXPECT_TRUE(IsEmpty(d.At(33, 24)));                                           // rest of the cell
  EXPECT_EQ(d.At(17, 56), kDotOff);                                             // cell 16
  EXPECT_EQ(d.Count({33, 56, 14, 31}, [](QRgb c) { return !IsEmpty(c); }), 0);  // cell 17
  EXPECT_EQ(d.At(17 + 16 * 15 + 12, 56 + 28), argb::kBlack);
}

TEST(Lcd, FreshModuleShowsABlankTopLineAndNoBottomLine) {
  auto lcd = Make<TSimuLCD1602>("LCD1602");
  const Drawing d(*lcd);
  EXPECT_EQ(d.At(17, 20), kDotOff);
  EXPECT_EQ(d.At(17 + 16 * 15 + 12, 20 + 28), kDotOff);
  EXPECT_EQ(d.At(19, 20), argb::kPanelGreen);
  // The bottom line is plain panel colour.
  EXPECT_EQ(d.Count({17, 56, 256, 31}, [](QRgb c) { return c != argb::kPanelGreen; }), 0);
}

// The controller's own image: "H" is 10001 / 10001 / 10001 / 11111 / ... in its ROM.
struct LcdModeCase {
  uint8_t functionSet;
  bool bottomLineShown;
};

class LcdModeTest : public ::testing::TestWithParam<LcdModeCase> {};

TEST_P(LcdModeTest, ShowsWrittenCharactersAndHidesTheBottomLineInOneLineMode) {
  const LcdModeCase& k = GetParam();
  auto lcd = Make<TSimuLCD1602>("LCD1602");
  lcd->ExecuteInstruction(k.functionSet);
  lcd->ExecuteInstruction(0x0C);  // display on, no cursor
  lcd->WriteData('H');
  const Drawing d(*lcd);
  auto dot = [&](int cell, int row, int column) {
    return d.At(17 + 16 * (cell % 16) + 3 * column, (cell < 16 ? 20 : 56) + 4 * row);
  };
  EXPECT_EQ(dot(0, 0, 0), argb::kBlack);
  EXPECT_EQ(dot(0, 0, 1), kDotOff);
  EXPECT_EQ(dot(0, 0, 4), argb::kBlack);
  for (int column = 0; column < 5; ++column) EXPECT_EQ(dot(0, 3, column), argb::kBlack);
  EXPECT_EQ(dot(0, 7, 0), kDotOff);
  EXPECT_EQ(dot(1, 0, 0), kDotOff);  // a blank cell: its dots unlit, the grid shows
  EXPECT_EQ(dot(16, 0, 0), k.bottomLineShown ? kDotOff : argb::kPanelGreen);
  EXPECT_EQ(dot(31, 7, 4), k.bottomLineShown ? kDotOff : argb::kPanelGreen);
}

INSTANTIATE_TEST_SUITE_P(Modes, LcdModeTest,
                         ::testing::Values(LcdModeCase{0x38, true}, LcdModeCase{0x30, false}));

}  // namespace
}  // namespace ovel::render::testing
