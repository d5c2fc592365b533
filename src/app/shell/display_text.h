// Turns the form's CR LF line breaks into the LF that Qt widgets break lines at.
#pragma once

#include <QString>

namespace ovelapp {

inline QString DisplayLines(const char* text) {
  QString s = QString::fromUtf8(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

}  // namespace ovelapp
