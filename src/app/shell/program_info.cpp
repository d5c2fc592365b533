/*
 * Scans the raw arguments before any Qt object exists and prints the answer only when one of the
 * listed spellings turns up. Help wins when both are asked for, and exitCode stays untouched when
 * the result is false.
 */
#include "shell/program_info.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "shell/start_options.h"

namespace ovelapp {

bool AnswerInfoOptions(int argc, char** argv, int& exitCode) {
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    help = help || !std::strcmp(a, "--help") || !std::strcmp(a, "--help-all") ||
           !std::strcmp(a, "-h") || !std::strcmp(a, "-?");
    version = version || !std::strcmp(a, "--version") || !std::strcmp(a, "-v");
  }
  if (!help && !version) return false;
  // The parser's help text needs an application object for the program's name; this one ends with
  // the function.
  QCoreApplication core(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ovelsimu"));
  QCoreApplication::setApplicationVersion(QStringLiteral(OVEL_VERSION));
  QCommandLineParser parser;
  DescribeStartOptions(parser);
  const QString text =
      help ? parser.helpText() : QStringLiteral("ovelsimu %1\n").arg(QStringLiteral(OVEL_VERSION));
  std::fputs(text.toLocal8Bit().constData(), stdout);
  exitCode = 0;
  return true;
}

}  // namespace ovelapp
