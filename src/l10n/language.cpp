/*
 * Settles the interface language and installs the one catalogue it needs. A choice passes from
 * command line to settings to locale, and the settings hold the same codes that the parser
 * accepts. InstallTranslations then records the language for later queries and loads its file.
 */
#include "l10n/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "l10n/data_folder.h"

namespace ovel::l10n {
namespace {

const QString kLanguageKey = QStringLiteral("language");

// The application owns the translator, which must outlive this call because Qt keeps only a
// pointer to it. `warning` may be null and is written only on failure.
bool Load(QCoreApplication& app, const QString& file, const QString& folder, QString* warning) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(file, folder)) {
    delete translator;
    if (warning) *warning = QStringLiteral("no translation %1 in %2").arg(file, folder);
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace

// Matching is exact and case-sensitive: "EN" or an empty string gives no language.
std::optional<Language> ParseLanguage(const QString& code) {
  if (code == QLatin1String("zh")) return Language::Chinese;
  if (code == QLatin1String("en")) return Language::English;
  return std::nullopt;
}

QString LanguageCode(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
}

Language LanguageForLocale(const QLocale& locale) {
  return locale.language() == QLocale::English ? Language::English : Language::Chinese;
}

Language ChooseLanguage(const QString& commandLine, const QSettings& settings,
                        const QLocale& locale) {
  // An unknown code counts as absent: "fr" here with "en" in the settings gives English.
  if (auto given = ParseLanguage(commandLine)) return *given;
  if (auto kept = ParseLanguage(settings.value(kLanguageKey).toString())) return *kept;
  return LanguageForLocale(locale);
}

void KeepLanguage(QSettings& settings, Language language) {
  settings.setValue(kLanguageKey, LanguageCode(language));
}

namespace {
Language installed = Language::Chinese;
}  // namespace

Language InstalledLanguage() {
  return installed;
}

void InstallTranslations(QCoreApplication& app, const QString& program, Language language,
                         QString* warning) {
  // Set before loading, so InstalledLanguage reports the choice even when the catalogue is not
  // found.
  installed = language;
  if (language == Language::English) {
    Load(app, program + QStringLiteral("_en"), DataFolder() + QStringLiteral("/translations"),
         warning);
    return;
  }
  Load(app, QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
       warning);
}

}  // namespace ovel::l10n
