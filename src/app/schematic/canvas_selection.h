// What is selected on the canvas: the library editor's selection.
#pragma once

#include "edit/selection.h"
#include "schematic/canvas_object.h"

namespace ovelapp {

using CanvasSelection = ovel::edit::Selection;

}  // namespace ovelapp
