// Pictures of the schematic: the whole circuit with its live state, drawn exactly as the
// canvas draws it at 100 % (selection and start-up greeting left out), cropped to the
// circuit. The SVG is written here with no toolkit; the PNG comes from the QPainter side
// (qt/schematic_image.h).
#pragma once

#include <string>

#include "circuit/circuit.h"

namespace ovel::render {

// The canvas area a picture shows: the circuit's bodies and wires with a small margin all
// round (room for drawings that reach outside their bodies), wherever on the canvas the
// circuit lies.
Rect PictureArea(const Circuit& circuit);

// The picture's size in pixels at `scale` times the canvas size (at least one each way).
struct PixelSize {
  int width, height;
};
PixelSize ScaledPictureSize(const Rect& area, double scale);

// The picture on white as an SVG document, `scale` times the canvas size.
std::string SchematicSvg(const Circuit& circuit, double scale = 1.0);

}  // namespace ovel::render
