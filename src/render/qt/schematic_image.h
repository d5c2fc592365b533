// The picture of the schematic (render/schematic_picture.h) as an image, drawn with Qt.
#pragma once

#include <QImage>

#include "circuit/circuit.h"

namespace ovel::render {

// The picture on white, `scale` times the canvas size (at least one pixel each way).
QImage SchematicImage(const Circuit& circuit, double scale = 1.0);

}  // namespace ovel::render
