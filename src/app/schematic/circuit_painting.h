// The drawing of a circuit as it stands (bodies in their live state, then the wires), in
// canvas units. The canvas draws it under its selection; pictures of the schematic (PNG,
// SVG) draw exactly the same, so a picture is what the canvas shows.
#pragma once

#include <QPainter>
#include <QRect>

#include "circuit/circuit.h"

namespace ovelapp {

// Bodies that come near `clip` (canvas units), then every wire.
void PaintCircuit(QPainter& p, ovel::Circuit& circuit, const QRect& clip);

// A body's rectangle on the canvas.
inline QRect BodyRect(const ovel::Component& c) {
  return {c.x, c.y, c.bodyWidth, c.bodyHeight};
}

// The rectangle holding every body and bend point, in canvas units; a null rectangle for
// an empty circuit. Drawings reach up to 8 units past it (pin ends, outlines, labels).
QRect DrawnBounds(const ovel::Circuit& circuit);

// The drawn bounds stretched to hold the canvas origin (at least the origin).
QRect CircuitBounds(const ovel::Circuit& circuit);

}  // namespace ovelapp
