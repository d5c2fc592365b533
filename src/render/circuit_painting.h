// The drawing of a circuit as it stands (bodies in their live state, then the wires), in
// canvas units, on any surface. The canvas draws it under its selection; pictures of the
// schematic (PNG, SVG) draw exactly the same, so a picture is what the canvas shows.
// Reads the circuit only: repaint requests stay for the canvas.
#pragma once

#include <optional>
#include <string>

#include "circuit/circuit.h"
#include "render/surface/surface.h"

namespace ovel::render {

// Bodies that come near `clip` (canvas units), then every wire.
void PaintCircuit(Surface& s, const Circuit& circuit, const Rect& clip);

// A body's rectangle on the canvas.
inline Rect BodyRect(const Component& c) {
  return {c.x, c.y, c.bodyWidth, c.bodyHeight};
}

// The rectangle holding every body and bend point, in canvas units; nothing for an empty
// circuit. Drawings reach up to kPaintOverhang units past it (pin ends, outlines, labels).
// Kept 65536 units clear of the int range's ends, so that margins can be added to it.
std::optional<Rect> DrawnBounds(const Circuit& circuit);

// The largest picture side drawn in pixels: QPainter draws nothing past 32767, and a
// picture of 16384 pixels each way already takes a gigabyte.
inline constexpr double kMaxPictureSide = 16384;

// False with the reason when a picture of `area` (canvas units) at `scale` would have a
// side larger than kMaxPictureSide, as parts placed far apart can make it.
bool PictureFits(const Rect& area, double scale, std::string& error);

}  // namespace ovel::render
