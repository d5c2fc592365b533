// ovelsimu: the desktop simulator.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "documents/crash_recovery.h"
#include "quit_signals.h"

#include "shell/fonts.h"
#include "shell/interface_language.h"
#include "shell/main_window.h"
#include "shell/program_info.h"
#include "shell/recent_files.h"
#include "shell/start_options.h"
#include "shell/window_layout.h"

int main(int argc, char** argv) {
  if (int code = 0; ovelapp::AnswerInfoOptions(argc, argv, code)) return code;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ovelsimu"));
  ovelapp::InstallFontSubstitutions();

  ovelapp::StartOptions options;
  QString error;
  if (!ovelapp::ParseStartOptions(QApplication::arguments(), options, error)) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return error.startsWith(QStringLiteral("Usage")) ? 0 : 2;
  }

  ovelapp::SetUpInterfaceLanguage(app, options.language);
  ovelapp::TFormOvelSimu window;
  // Kill, Ctrl+C and logout close the window without questions, keeping unsaved work
  // for the next start.
  ovelquit::QuitSignals quitSignals;
  QObject::connect(&quitSignals, &ovelquit::QuitSignals::requested, &window,
                   &ovelapp::TFormOvelSimu::QuitWithoutQuestions);
  window.recovery().SetInterval(options.autosaveSeconds);
  // The window as the user left it last time; a picture taken unattended shows the
  // described layout.
  const bool remember = options.screenshot.isEmpty();
  if (remember) ovelapp::RestoreWindowLayout(window, ovelapp::ProgramSettings());
  window.show();
  ovelapp::ApplyStartOptions(window, options);
  // A picture taken unattended shows the window as it starts, without the question.
  if (options.screenshot.isEmpty())
    QTimer::singleShot(0, &window, [&window] { window.OfferRecovery(); });
  const int code = QApplication::exec();
  if (remember) ovelapp::KeepWindowLayout(window, ovelapp::ProgramSettings());
  return code;
}
