/*
 * Looks descriptions up in the kind registry; a type without an entry gives an empty text, leaving
 * the tooltip's second line blank.
 */
#include "shell/part_descriptions.h"

#include "kinds/registry.h"
#include "shell/texts.h"

namespace ovelapp {
QString PartDescription(ovel::OwnerType type) {
  const ovel::KindInfo* kind = ovel::FindKind(type);
  return kind ? Tr(kind->description) : QString();
}

QString PaletteToolTip(const ovel::PaletteItem& item) {
  return Tr(item.caption) + QLatin1Char('\n') + PartDescription(item.type);
}

}  // namespace ovelapp
