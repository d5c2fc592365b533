#include "song_font.h"

#include <QFont>
#include <QStringList>

namespace timecall {

void InstallSongTiSubstitute() {
  // AR PL UMing is the Song/Ming style face of Debian's fonts-arphic-uming.
  QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN")});
}

}  // namespace timecall
