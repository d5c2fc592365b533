// The dialogs' font: "宋体", 16 pixels high.
#pragma once

#include <QFont>

namespace ovelapp {

inline QFont DialogFont() {
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(16);
  return f;
}

}  // namespace ovelapp
