// The two many-pinned input parts: the microcontroller package with its pin table and
// the 4 x 4 keypad with its plungers and legends.
#include <array>
#include <string>

#include "render/paint_component.h"
#include "render/painters.h"
#include "render/style.h"

namespace ovel::render {
namespace {

constexpr int kMcuRows = 14;

// `text` padded with spaces on the right to `width` characters.
std::string PaddedTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Row i of the pin table beside the package: left pin's name, its number, the facing
// pin's number and name, padded so that the numbers sit inside the package's outline.
std::string McuRowText(int i) {
  const int right = 2 * kMcuRows - 1 - i;
  return PaddedTo(McuPinName(i), 10) + PaddedTo(std::to_string(i + 1), 10) +
         PaddedTo(std::to_string(right + 1), 9) + McuPinName(right);
}

// Key columns: the plunger bar's x range, its stem and the legend's x.
struct KeyColumn {
  double barStart, barEnd, stem, legend;
};
constexpr std::array<KeyColumn, 4> kKeyColumns = {{
    {43, 69, 56, 51},
    {96, 122, 109, 104},
    {148, 174, 161, 156},
    {201, 227, 214, 209},
}};
constexpr int kKeyRowPitch = 26;
constexpr int kKeyTravel = 4;

}  // namespace

void PaintTSimuMCU(Surface& s, const TSimuMCU& c) {
  s.DrawPicture(Picture::Chip, {46, 5, 113, 250});
  DrawVerticalText(s, {91, 95}, "VUDORUZER", {12, true, argb::kBlue});
  for (int i = 0; i < kMcuRows; ++i) DrawText(s, {1, 18.0 + 16 * i}, McuRowText(i));
  PaintPinMarkers(s, c);
}
OVEL_BUILTIN_PAINTER(TSimuMCU, PaintTSimuMCU)

void PaintTSimuKeypad(Surface& s, const TSimuKeypad& c) {
  // The picture starts 6 units left of the body.
  s.DrawPicture(Picture::Keypad, {-6, 11, 260, 162});
  PaintPinMarkers(s, c);
  DrawPinNames(s, c, 0, c.pinCount(), {-9, 2});
  for (int col = 0; col < 4; ++col) {
    const KeyColumn& k = kKeyColumns[static_cast<size_t>(col)];
    for (int row = 0; row < 4; ++row) {
      const double y = 14 + kKeyRowPitch * row + (c.KeyDown(col, row) ? kKeyTravel : 0);
      StrokeLines(s, {{k.barStart, y, k.barEnd, y}, {k.stem, y - 6, k.stem, y}}, argb::kBlue, 4);
    }
  }
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      DrawText(s, {kKeyColumns[static_cast<size_t>(col)].legend, 18.0 + kKeyRowPitch * row},
               std::string(1, "0123456789ABCDEF"[4 * col + row]), {9, true, argb::kRed});
}
OVEL_BUILTIN_PAINTER(TSimuKeypad, PaintTSimuKeypad)

}  // namespace ovel::render
