// Logic components in the rectangular-box style: the five gates, the two flip-flops
// and the output expander. They show no live state; everything is placed from the
// catalogue's pin points.
#include <array>
#include <span>

#include "render/paint_component.h"
#include "render/painters.h"
#include "render/style.h"

namespace ovel::render {
namespace {

// Black 8 x 8 circle on an inverted input or output.
void PaintInversionCircle(Surface& s, double x, double y) {
  StrokeEllipse(s, {x, y, 8, 8});
}

// Lines leave a pin one unit above its point, level with the marker's centre.
constexpr double kLineLift = 1;
constexpr double kBoxWidth = 34, kBoxTop = 15, kBoxHeight = 54;

struct GateLook {
  const char* symbol;
  PointD symbolAt;
  const char* symbol2;  // the "l" (one) after "≥", or nullptr
  PointD symbol2At;
  double boxX;
  bool inverted;
};

// Pins: the inputs first, the output last. The inverting gates sit 4 units further
// left to leave room for the inversion circle before the output line.
void PaintGate(Surface& s, const Component& c, const GateLook& look) {
  PaintPinMarkers(s, c);
  DrawLabel(s, c, {46, 2});
  DrawText(s, look.symbolAt, look.symbol, {11});
  if (look.symbol2) DrawText(s, look.symbol2At, look.symbol2, {11});
  StrokeRect(s, {look.boxX, kBoxTop, kBoxWidth, kBoxHeight});
  const int output = c.pinCount() - 1;
  for (int i = 0; i < output; ++i) {
    const PointD pin = PinPoint(c, i);
    StrokeLine(s, {pin.x + 2, pin.y - kLineLift}, {look.boxX - 1, pin.y - kLineLift});
  }
  const PointD out = PinPoint(c, output);
  const double boxRight = look.boxX + kBoxWidth, y = out.y - kLineLift;
  StrokeLine(s, {boxRight + (look.inverted ? 9 : 1), y}, {out.x - 5, y});
  if (look.inverted) PaintInversionCircle(s, boxRight, y - 4);
}

constexpr char kOne[] = "l";  // stands for the digit one in the box symbols
constexpr char kAnd[] = "＆";
constexpr char kAtLeast[] = "≥";

struct FlipFlopInput {
  const char* outside;  // name beside the pin
  const char* inside;   // name inside the box
  bool activeLow;       // inversion circle, overbar
  bool clock;           // clock triangle; the name sits after it
};

constexpr std::array<FlipFlopInput, 4> kDInputs = {{
    {"S", "S", true, false},
    {"D", "1D", false, false},
    {"CP", "C1", false, true},
    {"R", "R", true, false},
}};
// The JK flip-flop acts on the falling clock edge: its clock input is inverted.
constexpr std::array<FlipFlopInput, 5> kJkInputs = {{
    {"S", "S", true, false},
    {"J", "1J", false, false},
    {"CP", "C1", true, true},
    {"K", "1K", false, false},
    {"R", "R", true, false},
}};

// Pins: the inputs top to bottom, then Q and /Q.
void PaintFlipFlop(Surface& s, const Component& c, std::span<const FlipFlopInput> inputs) {
  constexpr double kBoxX = 72, kBoxRight = 144;
  const int qPin = static_cast<int>(inputs.size()), qBarPin = qPin + 1;
  const PointD q = PinPoint(c, qPin), qBar = PinPoint(c, qBarPin);
  auto lineY = [&](size_t i) { return PinPoint(c, static_cast<int>(i)).y - kLineLift; };
  auto nameY = [&](size_t i) { return PinPoint(c, static_cast<int>(i)).y - 7; };

  PaintPinMarkers(s, c);
  DrawLabel(s, c, {85, 2});
  for (size_t i = 0; i < inputs.size(); ++i) DrawText(s, {1, nameY(i)}, inputs[i].outside);
  for (size_t i = 0; i < inputs.size(); ++i)
    DrawText(s, {inputs[i].clock ? 86.0 : 78.0, nameY(i)}, inputs[i].inside);
  DrawText(s, {204, q.y - 7}, "Q");
  DrawText(s, {204, qBar.y - 7}, "Q");
  // The asynchronous set and reset read S-sub-D and R-sub-D.
  for (size_t i = 0; i < inputs.size(); ++i)
    if (inputs[i].activeLow && !inputs[i].clock) DrawText(s, {7, nameY(i) + 2}, "D", {8});

  for (size_t i = 0; i < inputs.size(); ++i)
    if (inputs[i].clock) {
      const double y = lineY(i);
      const std::array<PointD, 3> triangle = {{{kBoxX, y - 6}, {kBoxX + 8, y}, {kBoxX, y + 6}}};
      StrokePolyline(s, triangle);
    }
  StrokeRect(s, {kBoxX, kBoxTop, kBoxRight - kBoxX, lineY(inputs.size() - 1) + 13 - kBoxTop});
  for (size_t i = 0; i < inputs.size(); ++i) {
    const double y = lineY(i);
    if (inputs[i].activeLow) {
      StrokeLine(s, {45, y}, {kBoxX - 9, y});
      PaintInversionCircle(s, kBoxX - 8, y - 4);
    } else {
      StrokeLine(s, {45, y}, {kBoxX, y});
    }
  }
  StrokeLine(s, {kBoxRight, q.y - kLineLift}, {q.x - 5, q.y - kLineLift});
  StrokeLine(s, {kBoxRight + 9, qBar.y - kLineLift}, {qBar.x - 5, qBar.y - kLineLift});
  PaintInversionCircle(s, kBoxRight, qBar.y - kLineLift - 4);
  for (size_t i = 0; i < inputs.size(); ++i)
    if (inputs[i].activeLow) StrokeLine(s, {3, nameY(i)}, {13, nameY(i)});
  StrokeLine(s, {206, qBar.y - 7}, {210, qBar.y - 7});
}

}  // namespace

void PaintTSimuNOTGate(Surface& s, const TSimuNOTGate& c) {
  PaintGate(s, c, {kOne, {45, 20}, nullptr, {}, 33, true});
}
OVEL_BUILTIN_PAINTER(TSimuNOTGate, PaintTSimuNOTGate)

void PaintTSimuANDGate(Surface& s, const TSimuANDGate& c) {
  PaintGate(s, c, {kAnd, {45, 20}, nullptr, {}, 37, false});
}
OVEL_BUILTIN_PAINTER(TSimuANDGate, PaintTSimuANDGate)

void PaintTSimuORGate(Surface& s, const TSimuORGate& c) {
  PaintGate(s, c, {kAtLeast, {42, 20}, kOne, {56, 19}, 37, false});
}
OVEL_BUILTIN_PAINTER(TSimuORGate, PaintTSimuORGate)

void PaintTSimuANDNGate(Surface& s, const TSimuANDNGate& c) {
  PaintGate(s, c, {kAnd, {45, 20}, nullptr, {}, 33, true});
}
OVEL_BUILTIN_PAINTER(TSimuANDNGate, PaintTSimuANDNGate)

void PaintTSimuORNGate(Surface& s, const TSimuORNGate& c) {
  PaintGate(s, c, {kAtLeast, {42, 20}, kOne, {56, 19}, 33, true});
}
OVEL_BUILTIN_PAINTER(TSimuORNGate, PaintTSimuORNGate)

void PaintTSimuDFlipFlop(Surface& s, const TSimuDFlipFlop& c) {
  PaintFlipFlop(s, c, kDInputs);
}
OVEL_BUILTIN_PAINTER(TSimuDFlipFlop, PaintTSimuDFlipFlop)

void PaintTSimuJKFlipFlop(Surface& s, const TSimuJKFlipFlop& c) {
  PaintFlipFlop(s, c, kJkInputs);
}
OVEL_BUILTIN_PAINTER(TSimuJKFlipFlop, PaintTSimuJKFlipFlop)

void PaintTSimuOutExpander(Surface& s, const TSimuOutExpander& c) {
  StrokeRect(s, {-1, -1, 200, 241});
  PaintPinMarkers(s, c);
  DrawPinNames(s, c, 0, c.pinCount(), {2, -7});
  DrawText(s, {20, 112}, "输出扩展器", {12, true, argb::kBlue});
}
OVEL_BUILTIN_PAINTER(TSimuOutExpander, PaintTSimuOutExpander)

}  // namespace ovel::render
