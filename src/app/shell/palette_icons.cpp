/*
 * Turns the render library's pixmap into a QIcon; a null pixmap gives an empty icon.
 */
#include "shell/palette_icons.h"

namespace ovelapp {

QIcon PaletteIcon(const ovel::PaletteItem& item) {
  const QPixmap pixmap = ovel::render::PaletteIcon(item);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace ovelapp
