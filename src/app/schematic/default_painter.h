// The drawing every class gets until it has a painter of its own: the body's
// outline, a marker at each pin and the label.
#pragma once

#include <QFont>
#include <QPainter>

#include "circuit/component.h"

namespace ovelapp {

void PaintDefault(QPainter& p, const ovel::Component& c);

// Shared by all painters: a 7 x 7 dot whose box starts 5 units left of and above the
// pin's point.
void PaintPinMarker(QPainter& p, const ovel::Component& c, int pin, const QColor& colour);

// "宋体" at a size in points, as the component drawings use it.
QFont DrawingFont(int points = 9, bool bold = false);

}  // namespace ovelapp
