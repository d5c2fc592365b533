/*
 * Draws the plain stand-by picture of a component, with the pin dot and font helpers.
 */
#include "schematic/default_painter.h"

namespace ovelapp {

QFont DrawingFont(int points, bool bold) {
  QFont f(QStringLiteral("宋体"));
  // Qt falls back on this hint when the named family is not installed.
  f.setStyleHint(QFont::SansSerif);
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

void PaintPinMarker(QPainter& p, const ovel::Component& c, int pin, const QColor& colour) {
  const ovel::PinSpec& s = c.kindSpec().pins()[static_cast<size_t>(pin)];
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRect(s.x - 5, s.y - 5, 7, 7));
}

void PaintDefault(QPainter& p, const ovel::Component& c) {
  p.setPen(QPen(QColor(0xFF808080), 1));
  p.setBrush(Qt::NoBrush);
  // A one-unit outline reaches one unit past the given size, so the subtraction keeps it inside
  // the body.
  p.drawRect(QRect(0, 0, c.bodyWidth - 1, c.bodyHeight - 1));
  for (int i = 0; i < c.pinCount(); ++i) PaintPinMarker(p, c, i, QColor(0xFF808080));
  if (!c.label.empty()) {
    p.setPen(Qt::black);
    p.setFont(DrawingFont());
    p.drawText(QPoint(4, 4 + p.fontMetrics().ascent()), QString::fromStdString(c.label));
  }
}

}  // namespace ovelapp
