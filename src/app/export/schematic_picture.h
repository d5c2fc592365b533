// Pictures of the schematic (render/schematic_picture.h) for the desktop program's
// export: a PNG at any scale or an SVG in real vector form, written to a file.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

#include "circuit/circuit.h"

namespace ovelapp {

enum class PictureFormat { Png, Svg };

// The canvas area a picture shows: the circuit's bodies and wires with a small margin
// all round (room for drawings that reach outside their bodies), wherever on the canvas
// the circuit lies.
QRect PictureRect(const ovel::Circuit& circuit);

// The picture on white, `scale` times the canvas size (at least one pixel each way).
QImage SchematicImage(const ovel::Circuit& circuit, double scale = 1.0);

// The format a file name asks for by its extension (.png, .svg, any case).
std::optional<PictureFormat> PictureFormatFor(const QString& path);

// Writes the picture; false with a message naming the file when it cannot be written.
bool WriteSchematicPicture(const ovel::Circuit& circuit, const QString& path, PictureFormat format,
                           double scale, QString& error);

}  // namespace ovelapp
