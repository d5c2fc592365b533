// The palette icons (the painters library's pictures), as icons for the palette buttons.
#pragma once

#include <QIcon>

#include "circuit/catalogue.h"
#include "render/render.h"

namespace ovelapp {

using ovel::kPaletteIconCount;
using ovel::render::kPaletteIconSize;

// The icon of a palette item (render.h): its picture or its part's drawing.
QIcon PaletteIcon(const ovel::PaletteItem& item);

}  // namespace ovelapp
