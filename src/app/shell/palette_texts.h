// The palette's group and item captions come from the catalogue of the simulation library,
// which knows nothing of Qt. They are listed here once more, marked for lupdate, so that the
// translation has them; a test keeps this list and the catalogue in step.
#pragma once

#include <span>

namespace ovelapp {

std::span<const char* const> PaletteTexts();

}  // namespace ovelapp
