// Where the potentiometer's slider stands: its centre runs along the track from the
// lower end (position 0) to the upper end (position 1).
#pragma once

#include <QPoint>
#include <QRect>

#include "circuit/input_devices.h"

namespace ovelapp {

// The slider shape's rectangle on the canvas.
QRect SliderRect(const ovel::TSimuResistance& pot);

// The position whose track point lies nearest to a canvas point.
double SliderPositionAt(const ovel::TSimuResistance& pot, QPointF canvasPoint);

}  // namespace ovelapp
