// Turns the form's CR LF line breaks into the LF that Qt widgets break lines at.
#pragma once

#include <QString>

namespace ovelapp {

inline QString DisplayLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace ovelapp
