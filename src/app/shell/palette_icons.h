// The palette icons (the painters library's pictures), as icons for the palette buttons.
#pragma once

#include <QIcon>

#include "circuit/catalogue.h"
#include "render/render.h"

namespace ovelapp {

using ovel::kPaletteIconCount;
using ovel::render::kPaletteIconSize;

// The icon of an index from 0 to kPaletteIconCount - 1; a null icon for any other.
QIcon PaletteIcon(int index);

}  // namespace ovelapp
