// timecall: speaks the time of day from word recordings kept beside the program.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "announcer.h"
#include "fonts/song_font.h"
#include "form1.h"
#include "l10n/language.h"
#include "options.h"
#include "quit_signals.h"
#include "sdl_wav_player.h"
#include "time_words.h"
#include "word_folder.h"

namespace {

using timecall::ClockTime;

void WarnIgnored(const std::vector<std::string>& ignored) {
  for (const std::string& arg : ignored) {
    std::cerr << "timecall: ignoring unknown argument '" << arg << "' (see --help)\n";
  }
}

// The time to announce: the one given with --time, otherwise the local time read now.
timecall::TForm1::Clock MakeClock(std::optional<ClockTime> fixed) {
  return [fixed] {
    if (fixed) return *fixed;
    const QTime now = QTime::currentTime();
    return ClockTime{now.hour(), now.minute()};
  };
}

QDir ProgramFolder() {
  return timecall::WordFolder(QCoreApplication::applicationDirPath());
}

// --words: the label text of one announcement, without Qt's GUI (works with no display).
int PrintWords(const timecall::TForm1::Clock& clock) {
  std::string text;
  for (std::string_view word : timecall::TimeWords(clock())) {
    text.append(word);
    text.push_back(',');
  }
  std::cout << text << '\n';
  return 0;
}

// -silent: one announcement and exit. No window is ever created, so this also works where
// there is no display at all (a scheduled task, a terminal session).
int RunSilent(int argc, char* argv[], const timecall::TForm1::Clock& clock) {
  QCoreApplication app(argc, argv);
  timecall::SdlWavPlayer player;
  timecall::Announce(timecall::TimeWords(clock()), ProgramFolder(), player, [](const QString&) {});
  return 0;
}

int RunWindow(int argc, char* argv[], const timecall::TForm1::Clock& clock,
              const std::string& language) {
  QApplication app(argc, argv);
  // --lang, else the locale: English locales get English, all others the Chinese window.
  const auto chosen = ovel::l10n::ParseLanguage(QString::fromStdString(language))
                          .value_or(ovel::l10n::LanguageForLocale(QLocale::system()));
  ovel::l10n::InstallTranslations(app, QStringLiteral("timecall"), chosen);
  // QApplication has taken its own arguments (-platform, -style ...) out; the rest were not
  // meant for anybody.
  QStringList rest = QCoreApplication::arguments();
  rest.removeFirst();
  std::vector<std::string> args;
  for (const QString& arg : rest) args.push_back(arg.toStdString());
  WarnIgnored(timecall::ParseOptions(args).ignored);

  ovel::fonts::InstallSongSubstitutes();
  timecall::SdlWavPlayer player;
  timecall::TForm1 form(ProgramFolder(), player, clock);
  // Asked to stop from outside (kill, Ctrl+C, logout): close as the window's own close
  // would, so the sound device is let go before the process ends.
  ovelquit::QuitSignals quit;
  QObject::connect(&quit, &ovelquit::QuitSignals::requested, &app, [&form] {
    form.close();
    QCoreApplication::quit();
  });
  form.show();
  return app.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  const timecall::Options options = timecall::ParseOptions({argv + 1, argv + argc});
  if (!options.error.empty()) {
    std::cerr << "timecall: " << options.error << '\n' << timecall::UsageText();
    return 2;
  }
  if (options.help) {
    std::cout << timecall::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "timecall " << OVEL_VERSION << '\n';
    return 0;
  }
  const auto clock = MakeClock(options.time);
  if (options.printWords || options.silent) {
    WarnIgnored(options.ignored);
    return options.printWords ? PrintWords(clock) : RunSilent(argc, argv, clock);
  }
  return RunWindow(argc, argv, clock, options.language);
}
