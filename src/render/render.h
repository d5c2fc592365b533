// What the desktop program needs to draw the schematic: the drawing dispatch for a
// component body, the palette icons, and the one-time set-up of fonts and pictures.
//
// Everything here runs on the GUI thread and needs a QGuiApplication.
#pragma once

#include <QMargins>
#include <QPixmap>

class QPainter;

namespace ovel {
class Component;
}

namespace ovel::render {

// Call once after the QGuiApplication exists and before anything is painted: maps the
// family "宋体" to the installed Song/Ming font, registers the compiled-in resources
// and loads the component pictures. Calling it again does nothing.
void InitRender();

// Paints the component's body in body-local coordinates: (0, 0) is the body's top-left
// corner, the caller translates. Selects the painter by the component's owner type.
// Reads state only. The painter's state (pen, brush, font, transform, render hints) is
// the same afterwards as before; antialiasing is switched off for the call.
void PaintComponent(QPainter& painter, const Component& component);

// How far a body's drawing may reach beyond its body rectangle (0, 0, bodyWidth,
// bodyHeight) on each side: the panel frames start at -1, and text set in a substitute
// font may run past the right edge. A canvas item that paints a body should include
// this in its bounding rectangle.
QMargins PaintOverhang();

// The palette's 38 x 38 icons, indexed as the catalogue's `PaletteItem::icon`
// (0 to 31). Any other index gives a null pixmap.
inline constexpr int kPaletteIconCount = 32;
inline constexpr int kPaletteIconSize = 38;
const QPixmap& PaletteIcon(int iconIndex);

// The potentiometer's slider centre (y offset from the body's top) for a slider
// position from 0.0 (lower track end) to 1.0 (upper track end); positions outside
// that range are clamped and NaN counts as 0. The wiper arrow is drawn at this height.
int PotentiometerSliderCentreY(double position);

}  // namespace ovel::render
