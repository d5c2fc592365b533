// Qt's own texts (file dialog, standard buttons, context menus of text fields) in the
// interface's language, from the translations Qt installs beside itself.
#pragma once

#include <QLocale>

namespace ovelapp {

// Loads and installs Qt's translation for the locale; false when there is none (Qt's
// texts then stay in English).
bool InstallQtTranslations(const QLocale& locale);

}  // namespace ovelapp
