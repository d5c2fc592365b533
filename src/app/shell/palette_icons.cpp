#include "shell/palette_icons.h"

namespace ovelapp {

QIcon PaletteIcon(int index) {
  const QPixmap& pixmap = ovel::render::PaletteIcon(index);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace ovelapp
