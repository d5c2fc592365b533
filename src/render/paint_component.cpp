// The drawing dispatch: one painter per owner type code, looked up in a table; the
// built-in painters come from their OVEL_BUILTIN_PAINTER lines, kinds added beside the
// built-in ones bring theirs with RegisterKind.
#include "render/paint_component.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "builtin_painter_list.h"

#include "kinds/registry.h"

#include "circuit/component.h"
#include "circuit/kind_info.h"

namespace ovel::render {

#define OVEL_DECLARE_PAINTER(Class) BuiltinPainter OvelBuiltinPainter_##Class();
OVEL_BUILTIN_PAINTER_LIST(OVEL_DECLARE_PAINTER)
#undef OVEL_DECLARE_PAINTER

namespace {

// One painter per owner type code (the codes are a byte): the built-in ones first, each
// added through the same AddPainter as a kind from outside brings its own.
struct Painters {
  std::vector<Painter> byType = std::vector<Painter>(256, nullptr);

  Painters() {
#define OVEL_PAINTER_ENTRY(Class) OvelBuiltinPainter_##Class(),
    for (const BuiltinPainter& p : {OVEL_BUILTIN_PAINTER_LIST(OVEL_PAINTER_ENTRY)}) {
      if (!Add(*p.kind, p.paint)) {
        std::fprintf(stderr, "the kind %s has two painters\n", p.kind->row.className);
        std::abort();
      }
    }
#undef OVEL_PAINTER_ENTRY
  }

  bool Add(const KindInfo& kind, Painter paint) {
    Painter& slot = byType[static_cast<size_t>(kind.row.ownerType)];
    if (!paint || slot) return false;
    slot = paint;
    return true;
  }
};

Painters& ThePainters() {
  static Painters painters;
  return painters;
}

}  // namespace

bool HasPainter(OwnerType type) {
  return ThePainters().byType[static_cast<size_t>(type)] != nullptr;
}

bool RegisterKind(const KindInfo& kind, Painter paint) {
  if (!paint || HasPainter(kind.row.ownerType) || !ovel::RegisterKind(kind)) return false;
  return ThePainters().Add(kind, paint);
}

void PaintComponent(Surface& s, const Component& component) {
  const Painter paint = ThePainters().byType[static_cast<size_t>(component.type())];
  if (!paint) return;
  SavedState saved(s);
  s.SetAntialiasing(false);
  paint(s, component);
}

}  // namespace ovel::render
