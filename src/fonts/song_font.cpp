#include "fonts/song_font.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace ovel::fonts {

void InstallSongSubstitutes() {
  const QStringList song = {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                            QStringLiteral("Noto Serif CJK SC"),
                            QStringLiteral("Noto Sans CJK SC")};
  // insertSubstitutions adds only the families not yet listed, so a second call is harmless.
  QFont::insertSubstitutions(QString::fromUtf16(kSongFamily), song);
  QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
}

}  // namespace ovel::fonts
