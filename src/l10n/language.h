// The interface language. The programs are written with their Chinese texts; English
// comes from a translation built from the repository's .ts files. English locales get
// English, every other locale (C and POSIX too) the Chinese interface; --lang zh|en
// overrides both for one start, a choice made in the program is kept for the next ones.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

class QCoreApplication;
class QSettings;

namespace ovel::l10n {

enum class Language { Chinese, English };

// "zh" / "en" and back; nothing for any other text.
std::optional<Language> ParseLanguage(const QString& code);
QString LanguageCode(Language language);

Language LanguageForLocale(const QLocale& locale);

// The command-line choice if there is one, else the kept one (key "language"), else
// the locale's.
Language ChooseLanguage(const QString& commandLine, const QSettings& settings,
                        const QLocale& locale);
void KeepLanguage(QSettings& settings, Language language);

// Installs the program's translation for `language` (translations/<program>_en.qm in the
// data folder, for English) and Qt's own (qtbase_zh_CN from Qt's translations, for
// Chinese), so Qt's dialogs speak the same language. A missing file leaves those texts
// in the language they are written in; `warning` then says which file was missing.
void InstallTranslations(QCoreApplication& app, const QString& program, Language language,
                         QString* warning = nullptr);
// The language InstallTranslations was last asked for (Chinese before it is called): for
// texts that come from the library in both languages rather than from a translation.
Language InstalledLanguage();

}  // namespace ovel::l10n
