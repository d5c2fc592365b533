// One line on what each kind of part does, shown with its name in the palette's tooltips.
#pragma once

#include <QString>

#include "circuit/catalogue.h"

namespace ovelapp {

// The part's description in the interface language.
QString PartDescription(ovel::OwnerType type);
// "name" and the description below it, for a palette item.
QString PaletteToolTip(const ovel::PaletteItem& item);

}  // namespace ovelapp
