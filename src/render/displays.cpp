// Displays: the two seven-segment displays, the two dot matrices, the LCD module and
// the eight-LED bar. Each sits in the panel frame; lit parts are bright red and unlit
// ones dark red.
#include <array>

#include "render/paint_component.h"
#include "render/painters.h"
#include "render/style.h"

namespace ovel::render {
namespace {

Argb LitColour(bool lit) {
  return lit ? argb::kRed : argb::kDarkRed;
}

// A segment: a hexagon relative to its digit's origin, filled and outlined in one colour.
struct IntPoint {
  int x, y;
};
using Hexagon = std::array<IntPoint, 6>;
using DigitShape = std::array<Hexagon, 7>;  // a .. g

// The fourteen hexagons: the large set (two-digit display) and the small set
// (six-digit display). The vertical segments lean left at their lower ends.
constexpr std::array<DigitShape, 2> kDigitShapes = {{
    {{
        {{{8, 3}, {11, 0}, {47, 0}, {50, 3}, {47, 6}, {11, 6}}},
        {{{48, 7}, {46, 39}, {49, 42}, {52, 39}, {54, 7}, {51, 4}}},
        {{{46, 47}, {44, 79}, {47, 82}, {50, 79}, {52, 47}, {49, 44}}},
        {{{4, 83}, {7, 80}, {43, 80}, {46, 83}, {43, 86}, {7, 86}}},
        {{{2, 47}, {0, 79}, {3, 82}, {6, 79}, {8, 47}, {5, 44}}},
        {{{4, 7}, {2, 39}, {5, 42}, {8, 39}, {10, 7}, {7, 4}}},
        {{{6, 43}, {9, 40}, {45, 40}, {48, 43}, {45, 46}, {9, 46}}},
    }},
    {{
        {{{6, 3}, {9, 0}, {35, 0}, {38, 3}, {35, 6}, {9, 6}}},
        {{{36, 7}, {35, 30}, {38, 33}, {41, 30}, {42, 7}, {39, 4}}},
        {{{35, 38}, {34, 62}, {37, 65}, {40, 62}, {41, 38}, {38, 35}}},
        {{{4, 66}, {7, 63}, {33, 63}, {36, 66}, {33, 69}, {7, 69}}},
        {{{1, 38}, {0, 62}, {3, 65}, {6, 62}, {7, 38}, {4, 35}}},
        {{{2, 7}, {1, 30}, {4, 33}, {7, 30}, {8, 7}, {5, 4}}},
        {{{5, 34}, {8, 31}, {34, 31}, {37, 34}, {34, 37}, {8, 37}}},
    }},
}};

struct SegmentLayout {
  int frameW, frameH, innerW, innerH;
  const char* pinText;
  double pinTextY;
  const DigitShape& shape;
  int digitPitch;
  RectD firstPoint;  // decimal point of digit 0
};

template <typename Display>
void PaintSegmentDisplay(Surface& s, const Display& c, const SegmentLayout& l) {
  PaintPanelFrame(s, l.frameW, l.frameH, l.innerW, l.innerH);
  PaintPinMarkers(s, c);
  DrawText(s, {10, l.pinTextY}, l.pinText);
  for (int i = 0; i < Display::kDigits; ++i) {
    const auto& on = c.segments[static_cast<size_t>(i)];
    const int ox = 17 + l.digitPitch * i, oy = 20;
    for (size_t seg = 0; seg < l.shape.size(); ++seg) {
      std::array<PointD, 6> hexagon;
      for (size_t k = 0; k < hexagon.size(); ++k)
        hexagon[k] = {static_cast<double>(l.shape[seg][k].x + ox),
                      static_cast<double>(l.shape[seg][k].y + oy)};
      const Argb colour = LitColour(on[seg]);
      s.SetPen(MakePen(colour));
      s.SetBrush(Brush::Solid(colour));
      s.DrawPolygon(hexagon);
    }
    FillEllipse(s, l.firstPoint.translated(l.digitPitch * i, 0), LitColour(on[7]));
  }
}

struct MatrixLayout {
  int frameW, frameH, inner;
  int pitch, dotSize, highlight;
  int columnNameRows;  // column names stagger over this many lines
};

// Rows come first among the pins, then the columns. Names: columns below their pins,
// staggered; rows right of theirs, alternating between two x positions.
template <typename Matrix>
void PaintDotMatrix(Surface& s, const Matrix& c, const MatrixLayout& l) {
  constexpr int kN = Matrix::kSize;
  PaintPanelFrame(s, l.frameW, l.frameH, l.inner, l.inner);
  PaintPinMarkers(s, c);
  for (int k = 0; k < kN; ++k)
    DrawPinNames(s, c, kN + k, 1, {-7, 2.0 + 10 * (k % l.columnNameRows)});
  for (int k = 0; k < kN; ++k) DrawPinNames(s, c, k, 1, {2.0 + 20 * (k % 2), -7});
  for (int r = 0; r < kN; ++r)
    for (int col = 0; col < kN; ++col) {
      const double x = 16 + l.pitch * col, y = 16 + l.pitch * r;
      FillEllipse(s, {x, y, static_cast<double>(l.dotSize), static_cast<double>(l.dotSize)},
                  LitColour(c.pixels[static_cast<size_t>(r)][static_cast<size_t>(col)]));
      FillRect(s, {x + l.highlight, y + l.highlight, 1, 1}, argb::kWhite);
    }
}

constexpr Argb kLcdPanel = argb::kPanelGreen;
constexpr Argb kLcdDotOff = 0xFF00DC55;

// One character cell, dot rows top to bottom, dots left to right. A value other than
// 0 or 1 means the cell is not shown: the rest of it keeps the panel colour.
void PaintLcdCell(Surface& s, const LcdDotImage::value_type& cell, double x, double y) {
  for (size_t i = 0; i < cell.size(); ++i)
    for (size_t j = 0; j < cell[i].size(); ++j) {
      const uint8_t dot = cell[i][j];
      if (dot > 1) return;
      FillRect(s, {x + 3.0 * j, y + 4.0 * i, 2, 3}, dot ? argb::kBlack : kLcdDotOff);
    }
}

}  // namespace

void PaintTSimuSegDispTwo(Surface& s, const TSimuSegDispTwo& c) {
  PaintSegmentDisplay(s, c,
                      {171, 141, 149, 109, "A B C D E F G   DP   1 2", 120, kDigitShapes[0], 76,
                       RectD{70, 96, 11, 11}});
}
OVEL_BUILTIN_PAINTER(TSimuSegDispTwo, PaintTSimuSegDispTwo)

void PaintTSimuSegDispSix(Surface& s, const TSimuSegDispSix& c) {
  PaintSegmentDisplay(s, c,
                      {388, 124, 366, 92, "A B C D E F G   DP   1 2 3 4 5 6", 103, kDigitShapes[1],
                       61, RectD{59, 81, 9, 9}});
}
OVEL_BUILTIN_PAINTER(TSimuSegDispSix, PaintTSimuSegDispSix)

void PaintTSimuDotMat1616(Surface& s, const TSimuDotMat1616& c) {
  PaintDotMatrix(s, c, {281, 261, 219, 13, 11, 3, 2});
}
OVEL_BUILTIN_PAINTER(TSimuDotMat1616, PaintTSimuDotMat1616)

void PaintTSimuDotMat3232(Surface& s, const TSimuDotMat3232& c) {
  PaintDotMatrix(s, c, {330, 330, 268, 8, 7, 2, 4});
}
OVEL_BUILTIN_PAINTER(TSimuDotMat3232, PaintTSimuDotMat3232)

void PaintLcdDotImage(Surface& s, const LcdDotImage& dots) {
  // Cells 0 to 15 are the top line, 16 to 31 the bottom line.
  for (size_t cell = 0; cell < dots.size(); ++cell)
    PaintLcdCell(s, dots[cell], 17 + 16.0 * (cell % 16), cell < 16 ? 20 : 56);
}

void PaintTSimuLCD1602(Surface& s, const TSimuLCD1602& c) {
  PaintPanelFrame(s, 290, 118, 268, 86, kLcdPanel);
  PaintPinMarkers(s, c);
  DrawText(s, {10, 97}, "RS R/W E    D0 D1 D2 D3 D4 D5 D6 D7");
  PaintLcdDotImage(s, c.dots);
}
OVEL_BUILTIN_PAINTER(TSimuLCD1602, PaintTSimuLCD1602)

void PaintTSimuBitDisp(Surface& s, const TSimuBitDisp& c) {
  PaintPanelFrame(s, 197, 89, 175, 57);
  PaintPinMarkers(s, c);
  DrawText(s, {50, 68}, "A B C D E F G H");
  for (size_t i = 0; i < c.leds.size(); ++i)
    FillRect(s, {17 + 21.0 * i, 20, 14, 37}, LitColour(c.leds[i]));
}
OVEL_BUILTIN_PAINTER(TSimuBitDisp, PaintTSimuBitDisp)

}  // namespace ovel::render
