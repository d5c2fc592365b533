// The dialogs' font: "宋体", 16 pixels high.
#pragma once

#include <QFont>
#include <QStringList>

#include "shell/texts.h"

namespace ovelapp {

// The English interface draws its own texts in a Latin face: the Song face's Latin letters
// make "l" look like "1" ("Cance1"). Chinese characters still come from 宋体.
// `narrow` for captions laid out for the Song face's narrower letters (the palette).
inline void UseLatinFaceInEnglish(QFont& f, bool narrow = false) {
  if (!InterfaceIsEnglish()) return;
  if (narrow)
    f.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                   QStringLiteral("Liberation Sans Narrow"), QStringLiteral("宋体")});
  else
    f.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("宋体")});
}

inline QFont DialogFont() {
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(16);
  UseLatinFaceInEnglish(f);
  return f;
}

}  // namespace ovelapp
