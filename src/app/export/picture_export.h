// Saving a picture of the schematic from the window (Ctrl+E, the canvas's context menu):
// asks for a file name, PNG or SVG by the chosen filter or extension, and writes the
// circuit as it stands at 100 %, cropped to it as the runner's render does.
#pragma once

#include <QString>

#include "circuit/circuit.h"

class QWidget;

namespace ovelapp {

// Adds the extension of the chosen filter to a name typed without one.
QString PictureFileName(const QString& chosen, const QString& selectedFilter);

// Asks for the file and writes it; a failure is reported in a message box.
void SavePictureInteractively(QWidget& parent, ovel::Circuit& circuit);

}  // namespace ovelapp
