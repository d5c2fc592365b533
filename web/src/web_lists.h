// How the page finds a canvas surface's drawing commands: four numbers in the module's memory.
#pragma once

#include <cstdint>

#include "render/surface/canvas_surface.h"

namespace ovelweb {

// The commands' address and count of doubles, the strings' address and size in bytes.
inline const int32_t* ListsOf(const ovel::render::CanvasSurface& s, int32_t (&lists)[4]) {
  lists[0] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(s.numbers().data()));
  lists[1] = static_cast<int32_t>(s.numbers().size());
  lists[2] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(s.strings().data()));
  lists[3] = static_cast<int32_t>(s.strings().size());
  return lists;
}

}  // namespace ovelweb
