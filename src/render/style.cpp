#include "render/style.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

#include "circuit/component.h"

namespace ovel::render {
namespace {

constexpr double kReferenceDpi = 96.0;

void SetFill(QPainter& p, QRgb colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(colour));
}

void SetStroke(QPainter& p, QRgb colour, int width) {
  p.setPen(MakePen(colour, width));
  p.setBrush(Qt::NoBrush);
}

}  // namespace

QFont SongFont(const QPainter& p, double points, bool bold) {
  QFont font(QString::fromUtf16(kSongFamily));
  // Without any Song/Ming font the generic sans-serif family stands in.
  font.setStyleHint(QFont::SansSerif);
  const QPaintDevice* device = p.device();
  const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : kReferenceDpi;
  font.setPointSizeF(points * kReferenceDpi / dpi);
  font.setBold(bold);
  return font;
}

void DrawText(QPainter& p, QPointF origin, const QString& text, const TextStyle& style) {
  const QFont font = SongFont(p, style.points, style.bold);
  p.setFont(font);
  p.setPen(QColor::fromRgba(style.colour));
  const QFontMetricsF metrics(font, p.device());
  p.drawText(QPointF(origin.x(), origin.y() + metrics.ascent()), text);
}

void DrawVerticalText(QPainter& p, QPointF origin, const QString& text, const TextStyle& style) {
  const QFontMetricsF metrics(SongFont(p, style.points, style.bold), p.device());
  p.save();
  // After a quarter turn clockwise the line's top faces right; shifting by the line
  // height keeps the whole layout box right of the origin, as a vertical layout has it.
  p.translate(origin.x() + metrics.height(), origin.y());
  p.rotate(90);
  DrawText(p, QPointF(0, 0), text, style);
  p.restore();
}

void DrawLabel(QPainter& p, const Component& c, QPointF origin) {
  DrawText(p, origin, QString::fromStdString(c.label));
}

QPen MakePen(QRgb colour, int width) {
  QPen pen(QColor::fromRgba(colour));
  pen.setWidth(width);
  if (width > 1) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
  }
  return pen;
}

void FillRect(QPainter& p, const QRectF& r, QRgb colour) {
  p.fillRect(r, QColor::fromRgba(colour));
}

void FillEllipse(QPainter& p, const QRectF& r, QRgb colour) {
  SetFill(p, colour);
  p.drawEllipse(r);
}

void FillPolygon(QPainter& p, const QPolygonF& polygon, QRgb colour) {
  SetFill(p, colour);
  p.drawPolygon(polygon);
}

void StrokeRect(QPainter& p, const QRectF& r, QRgb colour, int width) {
  SetStroke(p, colour, width);
  p.drawRect(r);
}

void StrokeEllipse(QPainter& p, const QRectF& r, QRgb colour, int width) {
  SetStroke(p, colour, width);
  p.drawEllipse(r);
}

void StrokeLine(QPainter& p, QPointF a, QPointF b, QRgb colour, int width) {
  SetStroke(p, colour, width);
  p.drawLine(a, b);
}

void StrokePolyline(QPainter& p, const QPolygonF& points, QRgb colour, int width) {
  SetStroke(p, colour, width);
  p.drawPolyline(points);
}

void StrokeLines(QPainter& p, std::initializer_list<QLineF> lines, QRgb colour, int width) {
  SetStroke(p, colour, width);
  for (const QLineF& line : lines) p.drawLine(line);
}

QPointF PinPoint(const Component& c, int index) {
  const PinSpec& pin = c.kindSpec().pins().at(static_cast<size_t>(index));
  return QPointF(pin.x, pin.y);
}

void PaintPinMarker(QPainter& p, QPointF pin, QRgb colour) {
  FillEllipse(p, QRectF(pin.x() - 5, pin.y() - 5, 7, 7), colour);
}

void PaintPinMarkers(QPainter& p, const Component& c) {
  for (const PinSpec& pin : c.kindSpec().pins()) PaintPinMarker(p, QPointF(pin.x, pin.y));
}

void DrawPinNames(QPainter& p, const Component& c, int first, int count, QPointF offset) {
  const auto& pins = c.kindSpec().pins();
  for (int i = first; i < first + count; ++i) {
    const PinSpec& pin = pins.at(static_cast<size_t>(i));
    DrawText(p, QPointF(pin.x, pin.y) + offset, QString::fromStdString(pin.name));
  }
}

void PaintPanelFrame(QPainter& p, int w, int h, int iw, int ih, QRgb panel) {
  FillRect(p, QRectF(-1, -1, w, h), argb::kSilver);
  FillRect(p, QRectF(10, 10, iw, ih), panel);
  StrokeRect(p, QRectF(-1, -1, w, h));
}

double UsableAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  return std::fmod(degrees, 360.0);
}

}  // namespace ovel::render
