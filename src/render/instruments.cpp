// Instruments: the voltmeter with its read-out, the oscilloscope and audio-analyser
// probes (fixed icons; their traces live in their own windows) and the DAC symbol.
#include <algorithm>
#include <array>
#include <span>

#include "render/paint_component.h"
#include "render/painters.h"
#include "render/style.h"

namespace ovel::render {
namespace {

// A smooth curve through every point (a cardinal spline): each segment is a cubic
// whose end tangents follow the neighbouring points, scaled by `tension`.
Path CardinalSpline(std::span<const PointD> points, double tension) {
  Path path;
  if (points.empty()) return path;
  path.MoveTo(points.front());
  const auto n = static_cast<std::ptrdiff_t>(points.size());
  auto at = [&](std::ptrdiff_t i) {
    return points[static_cast<size_t>(std::clamp<std::ptrdiff_t>(i, 0, n - 1))];
  };
  for (std::ptrdiff_t i = 0; i + 1 < n; ++i) {
    const PointD c1 = at(i) + (at(i + 1) - at(i - 1)) * (tension / 3);
    const PointD c2 = at(i + 1) - (at(i + 2) - at(i)) * (tension / 3);
    path.CubicTo(c1, c2, at(i + 1));
  }
  return path;
}

}  // namespace

void PaintTSimuVoMeter(Surface& s, const TSimuVoMeter& c) {
  const RectD dial{4, 4, 98, 98}, window{13, 36, 80, 26};
  FillEllipse(s, dial, argb::kSilver);
  FillRect(s, window, argb::kBlack);
  StrokeEllipse(s, dial);
  StrokeRect(s, window, argb::kPanelGreen);
  PaintPinMarkers(s, c);
  DrawText(s, {16, 40}, c.reading, {13, true, argb::kPanelGreen});
  DrawText(s, {37, 65}, "Volts");
}
OVEL_BUILTIN_PAINTER(TSimuVoMeter, PaintTSimuVoMeter)

void PaintTSimuOScopes(Surface& s, const TSimuOScopes& c) {
  PaintPanelFrame(s, 116, 99, 94, 67);
  PaintPinMarkers(s, c);
  DrawText(s, {10, 78}, "A B C D E F G H");
  static constexpr std::array<PointD, 8> kSquare = {
      {{0, 10}, {23, 10}, {23, 0}, {46, 0}, {46, 10}, {69, 10}, {69, 0}, {93, 0}}};
  StrokePolyline(s, Translated(kSquare, 10, 53), argb::kTraceGreen);
  static constexpr std::array<PointD, 9> kWave = {
      {{0, 0}, {12, 7}, {23, 0}, {35, -7}, {46, 0}, {58, 7}, {69, 0}, {81, -7}, {93, 0}}};
  s.SetPen(MakePen(argb::kTraceGreen));
  s.SetBrush(Brush::None());
  s.DrawPath(CardinalSpline(Translated(kWave, 10, 28), 0.9));
}
OVEL_BUILTIN_PAINTER(TSimuOScopes, PaintTSimuOScopes)

void PaintTSimuAudioas(Surface& s, const TSimuAudioas& c) {
  PaintPanelFrame(s, 79, 78, 57, 46);
  PaintPinMarkers(s, c);
  DrawText(s, {33, 57}, "A");
  static constexpr std::array<PointD, 9> kBurst = {
      {{0, 0}, {12, 0}, {21, -19}, {26, 18}, {34, -9}, {39, 9}, {43, -3}, {46, 0}, {56, 0}}};
  StrokePolyline(s, Translated(kBurst, 10, 33), argb::kTraceGreen);
}
OVEL_BUILTIN_PAINTER(TSimuAudioas, PaintTSimuAudioas)

void PaintTSimuDAC8Bit(Surface& s, const TSimuDAC8Bit& c) {
  StrokeRect(s, {-1, -1, 72, 139});
  PaintPinMarkers(s, c);
  DrawPinNames(s, c, 0, 8, {2, -7});
  DrawText(s, {41, 63}, "OUT");
  DrawText(s, {20, 80}, "DAC", {12, true, argb::kBlue});
}
OVEL_BUILTIN_PAINTER(TSimuDAC8Bit, PaintTSimuDAC8Bit)

}  // namespace ovel::render
