// The vector pictures that the discrete components draw (named in surface.h, their text
// compiled in: PictureSvg), loaded once and drawn on a QPainter.
#pragma once

#include <QRectF>
#include <QSize>

#include "render/surface/surface.h"

class QPainter;

namespace ovel::render {

// Registers the library's compiled-in resources (pictures and icons); idempotent.
void RegisterResources();

// Loads every picture (once); later calls do nothing.
void LoadPictures();

// Draws the picture stretched into `dest`. A picture that failed to load draws nothing.
void DrawPicture(QPainter& p, Picture picture, const QRectF& dest);

// The size the picture was drawn at, or an empty size when it failed to load.
QSize PictureSize(Picture picture);

}  // namespace ovel::render
