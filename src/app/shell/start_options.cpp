/*
 * Turns the command line into a StartOptions record and, once a window exists, acts on it. One
 * function declares the options, the next checks them and fills the record, and the last loads the
 * files and arms Run, the screenshot and the exit. Checking stops at the first bad value, so the
 * fields that come after it keep what they held. The language and the autosave interval are only
 * checked and stored here; the applying step does not read them.
 */
#include "shell/start_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "documents/document_ui.h"
#include "documents/program_document.h"
#include "documents/project_document.h"
#include "monitor/watch_controls.h"
#include "shell/main_window.h"
#include "shell/texts.h"
#include "sim/tick_pacer.h"
#include "stats/run_stats.h"

namespace ovelapp {
namespace {

// Answers nothing and reports without waiting: used while the command line's files load.
class StartUi : public DocumentUi {
 public:
  explicit StartUi(QWidget* parent) : parent_(parent) {}
  SaveAnswer AskSave(const QString&) override { return SaveAnswer::No; }
  QString ChooseProjectToOpen() override { return {}; }
  QString ChooseProjectToSave() override { return {}; }
  QString ChooseProgramToOpen() override { return {}; }
  QString ChooseProgramToSave(const QString&) override { return {}; }
  bool AskRecover(const QString&) override { return false; }
  void ReportError(const QString& text) override {
    std::fprintf(stderr, "ovelsimu: %s\n", text.toLocal8Bit().constData());
    // On the heap because open() returns at once: the box outlives both this call and the StartUi,
    // which is a local of ApplyStartOptions. Closing the box frees it.
    auto* box =
        new QMessageBox(QMessageBox::Critical, Tr(kPromptTitle), text, QMessageBox::Ok, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }

 private:
  QWidget* parent_;
};

// An option that was not given counts as success and leaves out alone, so the defaults in
// StartOptions survive: 2500 for --after, -1 for --quit-after.
bool ParseMs(const QCommandLineParser& p, const QString& name, int& out, QString& error) {
  if (!p.isSet(name)) return true;
  bool ok = false;
  const int v = p.value(name).toInt(&ok);
  // Text, an empty value and a number too large for int all clear ok. Negative numbers are refused
  // as well, since -1 already means "no exit" in quitAfterMs; 0 is accepted.
  if (!ok || v < 0) {
    error =
        QStringLiteral("--%1 needs a number of milliseconds, got '%2'").arg(name, p.value(name));
    return false;
  }
  out = v;
  return true;
}

}  // namespace

// The defaults named in these help texts are only words. The values in effect are the member
// initializers of StartOptions, so the two have to be changed together.
void DescribeStartOptions(QCommandLineParser& p) {
  p.setApplicationDescription(QStringLiteral("Ovel microcontroller-board simulator"));
  p.addHelpOption();
  p.addVersionOption();
  p.addPositionalArgument(QStringLiteral("project"), QStringLiteral("project file (.dps)"),
                          QStringLiteral("[PROJECT.dps]"));
  p.addOption({QStringLiteral("program"), QStringLiteral("program text to load"),
               QStringLiteral("FILE.txt")});
  p.addOption({QStringLiteral("run"), QStringLiteral("press Run after the start-up calibration")});
  p.addOption({QStringLiteral("lang"),
               QStringLiteral("interface language for this start, zh or en (default: the one "
                              "chosen in the program, else English for English locales and "
                              "Chinese otherwise)"),
               QStringLiteral("zh|en")});
  p.addOption({QStringLiteral("screenshot"), QStringLiteral("save a picture of the main window"),
               QStringLiteral("OUT.png")});
  p.addOption({QStringLiteral("after"),
               QStringLiteral("when to take the screenshot (default 2500)"), QStringLiteral("MS")});
  p.addOption({QStringLiteral("quit-after"), QStringLiteral("exit this long after start"),
               QStringLiteral("MS")});
  p.addOption({QStringLiteral("stats"),
               QStringLiteral("on leaving, print the ticks and frames per second since the "
                              "calibration as JSON")});
  p.addOption({QStringLiteral("speed"),
               QStringLiteral("run speed, a factor on the calibrated tick rate: 1/10, 1/4, 1/2, "
                              "1 (default), 2, 10, 100, max, or any factor up to 1000"),
               QStringLiteral("X")});
  p.addOption({QStringLiteral("autosave"),
               QStringLiteral("copy unsaved work for crash recovery this often (default 60, "
                              "0: never)"),
               QStringLiteral("SECONDS")});
}

// On false, error holds the text to show, which is the help text when --help was given and a
// complaint otherwise; the return value does not tell the two apart.
bool ParseStartOptions(const QStringList& arguments, StartOptions& out, QString& error) {
  QCommandLineParser p;
  DescribeStartOptions(p);
  // parse() only reports, whereas process() would print and end the program by itself.
  if (!p.parse(arguments)) {
    error = p.errorText();
    return false;
  }
  if (p.isSet(QStringLiteral("help"))) {
    error = p.helpText();
    return false;
  }
  const QStringList positional = p.positionalArguments();
  if (positional.size() > 1) {
    error = QStringLiteral("only one project file can be opened");
    return false;
  }
  // An empty path has to stay empty, because it means "not given" later on; absoluteFilePath()
  // would turn it into the current directory.
  auto absolute = [](const QString& path) {
    return path.isEmpty() ? path : QDir::current().absoluteFilePath(path);
  };
  // value(0) yields an empty string when there is no positional argument, so the list needs no
  // size check here.
  out.project = absolute(positional.value(0));
  out.program = absolute(p.value(QStringLiteral("program")));
  out.run = p.isSet(QStringLiteral("run"));
  out.stats = p.isSet(QStringLiteral("stats"));
  out.language = p.value(QStringLiteral("lang"));
  if (!out.language.isEmpty() && out.language != QLatin1String("zh") &&
      out.language != QLatin1String("en")) {
    error = QStringLiteral("--lang wants zh or en, not '%1'").arg(out.language);
    return false;
  }
  if (p.isSet(QStringLiteral("speed"))) {
    const auto speed = ovel::ParseSpeed(p.value(QStringLiteral("speed")).toStdString());
    // Tests whether a factor came back at all, not whether it is zero: 0 is a valid result and
    // means as fast as possible.
    if (!speed) {
      error = QStringLiteral(
                  "--speed wants 1/10, 1/4, 1/2, 1, 2, 10, 100, max or a factor up to "
                  "1000, not '%1'")
                  .arg(p.value(QStringLiteral("speed")));
      return false;
    }
    out.speed = *speed;
  }
  out.screenshot = absolute(p.value(QStringLiteral("screenshot")));
  if (p.isSet(QStringLiteral("autosave"))) {
    bool ok = false;
    out.autosaveSeconds = p.value(QStringLiteral("autosave")).toInt(&ok);
    // 0 passes, as it switches the recovery copies off.
    if (!ok || out.autosaveSeconds < 0) {
      error = QStringLiteral("--autosave needs a number of seconds, got '%1'")
                  .arg(p.value(QStringLiteral("autosave")));
      return false;
    }
  }
  // The && stops at a bad --after, so error keeps the message about the first wrong option.
  return ParseMs(p, QStringLiteral("after"), out.afterMs, error) &&
         ParseMs(p, QStringLiteral("quit-after"), out.quitAfterMs, error);
}

// Returns before most of its work is done: Run, the screenshot and the exit happen later from the
// event loop. What their callbacks need must therefore be captured by value or live as long as the
// window.
void ApplyStartOptions(TFormOvelSimu& window, const StartOptions& o) {
  if (!o.project.isEmpty() || !o.program.isEmpty()) {
    StartUi ui(&window);
    // The window's own answers are remembered here and put back below, before ui goes out of
    // scope; otherwise the window would be left with a reference to a dead local.
    DocumentUi& normal = window.documentUi();
    window.SetDocumentUi(ui);
    if (!o.project.isEmpty()) window.project().OpenFile(o.project);
    // After the project: opening a project clears the program pane.
    if (!o.program.isEmpty()) window.program().Load(o.program);
    window.SetDocumentUi(normal);
  }
  if (o.run) {
    // Serves as the connection's context, so deleting it ends the connection and a later
    // calibration does not press Run again. deleteLater() is used because the lambda is still
    // running on that connection. If no calibration ever finishes, the window deletes the object
    // as its parent.
    auto* once = new QObject(&window);
    QObject::connect(&window, &TFormOvelSimu::calibrationFinished, once, [&window, once] {
      window.ButtonRUNClick();
      once->deleteLater();
    });
  }
  if (o.speed != 1.0) window.watchControls().SetSpeed(o.speed);
  if (o.stats) new RunStats(window);
  // Static so that it still exists when the timers fire, after this function has returned. A
  // failed screenshot sets it and the exit timer reads it: with --after 2500 --quit-after 4000 the
  // picture is tried at 2.5 s and the process ends at 4 s with 0 or 1.
  static int exitCode = 0;
  if (!o.screenshot.isEmpty()) {
    // The path is copied into the lambda because the options may be gone by then. With the window
    // as context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(o.afterMs, &window, [&window, path = o.screenshot] {
      if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "ovelsimu: cannot write the screenshot %s\n",
                     path.toLocal8Bit().constData());
        exitCode = 1;
      }
    });
  }
  // The default of -1 sets no timer, while 0 leaves as soon as the event loop gets to it.
  if (o.quitAfterMs >= 0) {
    // Leaves without the close query: an unattended run must not wait for an answer.
    QTimer::singleShot(o.quitAfterMs, &window, [] { QCoreApplication::exit(exitCode); });
  }
}

}  // namespace ovelapp
