// What the desktop program needs to draw the schematic with Qt: the drawing of a
// component body on a QPainter, the palette icons, and the one-time set-up of fonts and
// pictures. The painters themselves draw on a Surface (surface/surface.h,
// paint_component.h); this is their QPainter side.
//
// Everything here runs on the GUI thread and needs a QGuiApplication.
#pragma once

#include <QMargins>
#include <QPixmap>

#include "circuit/catalogue.h"
#include "render/paint_component.h"
#include "render/qt/qpainter_surface.h"

class QPainter;

namespace ovel::render {

// Call once after the QGuiApplication exists and before anything is painted: maps the
// family "宋体" to the installed Song/Ming font, registers the compiled-in resources
// and loads the component pictures. Calling it again does nothing.
void InitRender();

// Paints the component's body on a QPainter, in body-local coordinates (see the Surface
// version in paint_component.h). The painter's state (pen, brush, font, transform,
// render hints) is the same afterwards as before.
void PaintComponent(QPainter& painter, const Component& component);

// kPaintOverhang on every side, for a canvas item's bounding rectangle.
QMargins PaintOverhang();

// The palette's 38 x 38 icons, indexed as the catalogue's `PaletteItem::icon`
// (0 to kPaletteIconCount - 1). Any other index gives a null pixmap.
inline constexpr int kPaletteIconSize = 38;
const QPixmap& PaletteIcon(int iconIndex);
// The icon of a palette item: its picture, or for an item without one (kNoPaletteIcon)
// its part's own drawing, scaled to fit.
QPixmap PaletteIcon(const PaletteItem& item);

}  // namespace ovel::render
