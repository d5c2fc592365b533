// ovelsimu: the desktop simulator.
#include <QApplication>
#include <cstdio>

#include "shell/fonts.h"
#include "shell/interface_language.h"
#include "shell/main_window.h"
#include "shell/program_info.h"
#include "shell/start_options.h"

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
  window.show();
  ovelapp::ApplyStartOptions(window, options);
  return QApplication::exec();
}
