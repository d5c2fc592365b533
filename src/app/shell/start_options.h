// The command line: ovelsimu [PROJECT.dps] [--program FILE.txt] [--run] [--lang zh|en]
//                   [--screenshot OUT.png --after MS] [--quit-after MS] [--stats]
//                   [--autosave SECONDS] [--speed X] [--help] [--version]
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace ovelapp {

class TFormOvelSimu;

struct StartOptions {
  QString project;
  QString program;
  bool run = false;          // press Run once the calibration is over
  QString screenshot;        // grab the main window into this PNG ...
  int afterMs = 2500;        // ... this long after start
  int quitAfterMs = -1;      // leave this long after start
  bool stats = false;        // print ticks and frames per second when leaving
  int autosaveSeconds = 60;  // how often unsaved work is copied for recovery; 0: never
  QString language;          // --lang: "zh" or "en"; empty: the kept choice or the locale
  double speed = 1.0;        // factor on the calibrated tick rate; 0: as fast as possible
};

// Declares every option on the parser (shared with --help, which runs before any window).
void DescribeStartOptions(QCommandLineParser& parser);

// Paths come back absolute (the window changes the current directory at start).
bool ParseStartOptions(const QStringList& arguments, StartOptions& out, QString& error);

// Opens the project and program, and schedules Run, the screenshot and the exit.
// A file that cannot be read is reported on standard error and in a message box that
// does not wait, so an unattended run still ends.
void ApplyStartOptions(TFormOvelSimu& window, const StartOptions& options);

}  // namespace ovelapp
