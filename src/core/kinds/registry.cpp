/*
 * Holds the one process-wide list of component kinds and answers lookups by owner type, file type,
 * class name, palette item, slot and model. The list is built on first use from the built-in
 * kinds, and RegisterKind adds to it through the same Add. Add refuses clashes, hands out slots
 * and then calls Sort, which restores display order and the slot table. Kinds are held by pointer,
 * so each KindInfo has to outlive the registry's use. Spans and palette pointers obtained earlier
 * may dangle after a further registration.
 */
#include "kinds/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kinds/builtin_kinds.h"

namespace ovel {
namespace {

struct Registry {
  std::vector<const KindInfo*> kinds;
  // Indexed by the owner type's value, which must therefore stay below 256.
  std::vector<const KindInfo*> byType = std::vector<const KindInfo*>(256, nullptr);
  std::vector<PaletteItem> palette;  // display order
  std::vector<int> bySlot;           // slot -> index into palette, -1 when free
  std::vector<int> registration;     // palette index -> registration number, for ties

  // The built-in kinds come first, in owner type order, through the same Add as a kind
  // added from outside; one that clashes (two kinds with one code, file type or class
  // name) would make lookups ambiguous: stop at once rather than run with it.
  Registry() {
    for (const KindInfo* kind : BuiltinKinds()) {
      // Called on the object itself: going through TheRegistry() here would re-enter the
      // initialisation of its own static.
      if (!Add(*kind)) {
        std::fprintf(stderr, "the built-in kind %s clashes with another kind\n",
                     kind->row.className);
        std::abort();
      }
    }
  }

  bool Clashes(const KindInfo& k) const {
    if (byType[static_cast<size_t>(k.row.ownerType)]) return true;
    for (const KindInfo* other : kinds)
      if (other->row.fileType == k.row.fileType ||
          std::string_view(other->row.className) == k.row.className)
        return true;
    // Each item has to carry its own kind's owner type. A slot below 0 is not compared, as Add
    // chooses it later.
    for (const PaletteItem& item : k.palette) {
      if (item.type != k.row.ownerType) return true;
      for (const PaletteItem& p : palette)
        if (p.item == item.item || (item.slot >= 0 && p.slot == item.slot)) return true;
    }
    return false;
  }

  bool Add(const KindInfo& k) {
    // Checked before the first change, so a refused kind leaves every list as it was.
    if (Clashes(k)) return false;
    kinds.push_back(&k);
    byType[static_cast<size_t>(k.row.ownerType)] = &k;
    for (PaletteItem item : k.palette) {
      // Takes the slot after the highest one and fills no gaps: with 0, 1 and 5 in use, two such
      // items get 6 and 7, since the first is appended before the second is handled.
      if (item.slot < 0) item.slot = std::max(SlotCount(), 0);
      palette.push_back(item);
      registration.push_back(static_cast<int>(registration.size()));
    }
    Sort();
    return true;
  }

  int SlotCount() const {
    int n = 0;
    for (const PaletteItem& p : palette) n = std::max(n, p.slot + 1);
    return n;
  }

  void Sort() {
    // Positions are sorted rather than items, because palette and registration run in parallel and
    // must be rearranged in the same way.
    std::vector<size_t> index(palette.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
      const PaletteItem& x = palette[a];
      const PaletteItem& y = palette[b];
      if (x.group != y.group) return x.group < y.group;
      if (x.order != y.order) return x.order < y.order;
      return registration[a] < registration[b];
    });
    std::vector<PaletteItem> sorted;
    std::vector<int> order;
    for (size_t i : index) {
      sorted.push_back(palette[i]);
      order.push_back(registration[i]);
    }
    palette = std::move(sorted);
    registration = std::move(order);
    // Palette positions have moved, so the slot table is rebuilt. Items with slots 2, 0, 1 in
    // display order give bySlot 1, 2, 0; a slot no item has keeps -1.
    bySlot.assign(static_cast<size_t>(SlotCount()), -1);
    for (size_t i = 0; i < palette.size(); ++i)
      bySlot[static_cast<size_t>(palette[i].slot)] = static_cast<int>(i);
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

bool RegisterKind(const KindInfo& kind) {
  return TheRegistry().Add(kind);
}

std::span<const KindInfo* const> Kinds() {
  return TheRegistry().kinds;
}

const KindInfo* FindKind(OwnerType type) {
  return TheRegistry().byType[static_cast<size_t>(type)];
}

const KindSpec& Kind(OwnerType type) {
  // The type must be a registered one, since FindKind's result is used without a null check.
  return FindKind(type)->row;
}

const KindSpec* KindByFileType(int fileType) {
  // Add refuses a file type already present, so at most one kind matches.
  for (const KindInfo* k : Kinds())
    if (k->row.fileType == fileType) return &k->row;
  return nullptr;
}

const KindSpec* KindByClassName(std::string_view className) {
  for (const KindInfo* k : Kinds())
    if (className == k->row.className) return &k->row;
  return nullptr;
}

std::span<const PaletteItem> Palette() {
  return TheRegistry().palette;
}

const PaletteItem* PaletteByItem(int item) {
  for (const PaletteItem& p : Palette())
    if (p.item == item) return &p;
  return nullptr;
}

const PaletteItem& PaletteBySlot(int slot) {
  const Registry& r = TheRegistry();
  // The -1 of a free slot becomes a huge index, so the outer at() throws std::out_of_range, as the
  // inner one does for a slot outside the table.
  return r.palette.at(static_cast<size_t>(r.bySlot.at(static_cast<size_t>(slot))));
}

const PaletteItem* PaletteByModel(OwnerType type, int model) {
  // When several items share type and model, the first in display order is returned.
  for (const PaletteItem& p : Palette())
    if (p.type == type && p.model == model) return &p;
  return nullptr;
}

int SlotCount() {
  return TheRegistry().SlotCount();
}

}  // namespace ovel
