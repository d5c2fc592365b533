/*
 * Hands the three language sources to ChooseLanguage and installs the result; a translation
 * warning goes to stderr and start-up carries on, as nothing is returned to the caller.
 */
#include "shell/interface_language.h"

#include <QLocale>
#include <cstdio>

#include "l10n/language.h"
#include "shell/recent_files.h"

namespace ovelapp {

void SetUpInterfaceLanguage(QCoreApplication& app, const QString& commandLine) {
  const auto language =
      ovel::l10n::ChooseLanguage(commandLine, ProgramSettings(), QLocale::system());
  QString warning;
  ovel::l10n::InstallTranslations(app, QStringLiteral("ovelsimu"), language, &warning);
  if (!warning.isEmpty()) std::fprintf(stderr, "ovelsimu: %s\n", warning.toLocal8Bit().constData());
}

}  // namespace ovelapp
