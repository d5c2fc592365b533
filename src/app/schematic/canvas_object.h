// What the canvas can find under a point (the library's editor decides it), under the
// names the canvas uses.
#pragma once

#include "edit/object.h"

namespace ovelapp {

using CanvasObject = ovel::edit::Object;
using ovel::edit::ObjectKind;

// What a drag from the palette carries (the palette item number, as text).
inline constexpr const char* kPaletteItemMime = "application/x-ovelsimu-palette-item";

using ovel::edit::kHitNowhere;
using ovel::edit::kHitOnConnection;
using ovel::edit::kHitOnHandle;
using ovel::edit::kHitOnObject;
using ovel::edit::kHitOnSlider;

}  // namespace ovelapp
