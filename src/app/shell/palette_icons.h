// The 32 palette icons, 38 x 38: drawn at start, one per icon index.
#pragma once

#include <QIcon>

namespace ovelapp {

inline constexpr int kPaletteIconCount = 32;
inline constexpr int kPaletteIconSize = 38;

QIcon PaletteIcon(int index);

}  // namespace ovelapp
