// The kinds of component the program knows: the built-in ones (each made known by its
// OVEL_BUILTIN_KIND line, see builtin_kinds.cpp) and any added from outside before the
// first circuit is made (a test's own kind, say). Everything that asks "which kinds are
// there" reads this: the factory, the project reader and writer, the palette and the
// painters' checks.
#pragma once

#include <span>
#include <string_view>

#include "circuit/kind_info.h"

namespace ovel {

// Adds a kind that is not in the built-in list. Its owner type, file type, class name
// and palette item numbers must be new; its palette items with slot -1 get the next free
// slots. Returns false (and adds nothing) when something clashes. Call it before any
// circuit, palette or project is made: they read the list as it is when they start.
bool RegisterKind(const KindInfo& kind);

// Every kind, built-in ones first in owner type order, added ones after.
std::span<const KindInfo* const> Kinds();
const KindInfo* FindKind(OwnerType type);  // nullptr when unknown
// The catalogue row of a known kind.
const KindSpec& Kind(OwnerType type);
const KindSpec* KindByFileType(int fileType);
const KindSpec* KindByClassName(std::string_view className);

// Every palette item, in display order: groups in order, within a group by `order`,
// then by registration. Items of added kinds carry the slot they were given.
std::span<const PaletteItem> Palette();
const PaletteItem* PaletteByItem(int item);
const PaletteItem& PaletteBySlot(int slot);
const PaletteItem* PaletteByModel(OwnerType type, int model);  // model 0 for unnumbered kinds
// One more than the highest slot of any palette item.
int SlotCount();

}  // namespace ovel
