#include "shell/fonts.h"

#include <QFont>
#include <QStringList>

#include "fonts/song_font.h"

namespace ovelapp {

void InstallFontSubstitutions() {
  ovel::fonts::InstallSongSubstitutes();
  // The form's default font; any sans-serif face stands in for it.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

}  // namespace ovelapp
