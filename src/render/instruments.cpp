// Instruments: the voltmeter with its read-out, the oscilloscope and audio-analyser
// probes (fixed icons; their traces live in their own windows) and the DAC symbol.
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

#include "render/painters.h"
#include "render/style.h"

namespace ovel::render {
namespace {

// A smooth curve through every point (a cardinal spline): each segment is a cubic
// whose end tangents follow the neighbouring points, scaled by `tension`.
QPainterPath CardinalSpline(const QPolygonF& points, double tension) {
  QPainterPath path;
  if (points.isEmpty()) return path;
  path.moveTo(points.first());
  const qsizetype n = points.size();
  auto at = [&](qsizetype i) { return points[std::clamp<qsizetype>(i, 0, n - 1)]; };
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const QPointF c1 = at(i) + (at(i + 1) - at(i - 1)) * (tension / 3);
    const QPointF c2 = at(i + 1) - (at(i + 2) - at(i)) * (tension / 3);
    path.cubicTo(c1, c2, at(i + 1));
  }
  return path;
}

}  // namespace

void PaintTSimuVoMeter(QPainter& p, const TSimuVoMeter& c) {
  const QRectF dial(4, 4, 98, 98), window(13, 36, 80, 26);
  FillEllipse(p, dial, argb::kSilver);
  FillRect(p, window, argb::kBlack);
  StrokeEllipse(p, dial);
  StrokeRect(p, window, argb::kPanelGreen);
  PaintPinMarkers(p, c);
  DrawText(p, {16, 40}, QString::fromStdString(c.reading), {13, true, argb::kPanelGreen});
  DrawText(p, {37, 65}, QStringLiteral("Volts"));
}

void PaintTSimuOScopes(QPainter& p, const TSimuOScopes& c) {
  PaintPanelFrame(p, 116, 99, 94, 67);
  PaintPinMarkers(p, c);
  DrawText(p, {10, 78}, QStringLiteral("A B C D E F G H"));
  const QPolygonF square(
      {{0, 10}, {23, 10}, {23, 0}, {46, 0}, {46, 10}, {69, 10}, {69, 0}, {93, 0}});
  StrokePolyline(p, square.translated(10, 53), argb::kTraceGreen);
  const QPolygonF wave(
      {{0, 0}, {12, 7}, {23, 0}, {35, -7}, {46, 0}, {58, 7}, {69, 0}, {81, -7}, {93, 0}});
  p.setPen(MakePen(argb::kTraceGreen));
  p.setBrush(Qt::NoBrush);
  p.drawPath(CardinalSpline(wave.translated(10, 28), 0.9));
}

void PaintTSimuAudioas(QPainter& p, const TSimuAudioas& c) {
  PaintPanelFrame(p, 79, 78, 57, 46);
  PaintPinMarkers(p, c);
  DrawText(p, {33, 57}, QStringLiteral("A"));
  const QPolygonF burst(
      {{0, 0}, {12, 0}, {21, -19}, {26, 18}, {34, -9}, {39, 9}, {43, -3}, {46, 0}, {56, 0}});
  StrokePolyline(p, burst.translated(10, 33), argb::kTraceGreen);
}

void PaintTSimuDAC8Bit(QPainter& p, const TSimuDAC8Bit& c) {
  StrokeRect(p, QRectF(-1, -1, 72, 139));
  PaintPinMarkers(p, c);
  DrawPinNames(p, c, 0, 8, {2, -7});
  DrawText(p, {41, 63}, QStringLiteral("OUT"));
  DrawText(p, {20, 80}, QStringLiteral("DAC"), {12, true, argb::kBlue});
}

}  // namespace ovel::render
