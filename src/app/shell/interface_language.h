// Chooses the desktop program's language (--lang, else the one kept from the language
// menu, else the system locale) and installs its translations.
#pragma once

#include <QString>

class QCoreApplication;

namespace ovelapp {

void SetUpInterfaceLanguage(QCoreApplication& app, const QString& commandLine);

}  // namespace ovelapp
