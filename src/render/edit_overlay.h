// What the editor draws above the circuit, in canvas units: the selection's handles, the
// ring around the bend point the Delete key removes, the rubber band, the wire to be made
// following the pointer from its pending pin, and the marks of the pending and the hovered
// pin. Both fronts draw it with the same painter.
#pragma once

#include <optional>
#include <vector>

#include "circuit/geometry.h"
#include "render/surface/surface.h"

namespace ovel::render {

struct EditOverlay {
  std::vector<Point> handles;       // centres of 5 x 5 black squares
  std::optional<Point> bendRing;    // a red ring around this bend point
  std::optional<Rect> band;         // dotted, both corners included
  std::vector<Point> pendingWire;   // dashed grey polyline
  std::optional<Point> pendingPin;  // red mark
  std::optional<Point> hoveredPin;  // blue mark
};

void PaintEditOverlay(Surface& s, const EditOverlay& overlay);

}  // namespace ovel::render
