// Pictures of the schematic: the whole circuit with its live state, drawn exactly as the
// canvas draws it at 100 % (selection and start-up greeting left out), as a PNG at any
// scale or as an SVG in real vector form. Used by the desktop program's export and by
// the headless runner's render command.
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
QImage SchematicImage(ovel::Circuit& circuit, double scale = 1.0);

// The format a file name asks for by its extension (.png, .svg, any case).
std::optional<PictureFormat> PictureFormatFor(const QString& path);

// Writes the picture; false with a message naming the file when it cannot be written.
bool WriteSchematicPicture(ovel::Circuit& circuit, const QString& path, PictureFormat format,
                           double scale, QString& error);

}  // namespace ovelapp
