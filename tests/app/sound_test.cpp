// The interpreter's sound in the desktop program. CMake runs this twice: with SDL's
// dummy driver (a device that opens and plays into nothing) and with a driver that
// does not exist (no device at all). Either way the program runs to its end.
#include <QDir>
#include <QFile>
#include <QTest>
#include <mutex>

#include "audio/audio_log.h"
#include "kinds/registry.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/sound_system.h"
#include "sim/run_control.h"
#include "sound/sound_output.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

// Collects the audio log, which the starting thread writes to.
class LogCapture {
 public:
  LogCapture() {
    ovel::audio::SetLogSink([this](const std::string& m) {
      std::lock_guard lock(mutex_);
      text_ += m + '\n';
    });
  }
  ~LogCapture() { ovel::audio::SetLogSink({}); }
  std::string text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

// The names of this process's threads, leaving out Qt's pool threads: the pool starts and
// retires them on its own schedule (the offscreen platform and file dialogs use it), so they
// are no thread of the program's and may come or go between two looks.
QStringList ThreadNames() {
  QStringList names;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (!comm.open(QIODevice::ReadOnly)) continue;
    const QString name = QString::fromUtf8(comm.readAll()).trimmed();
    if (name != QLatin1String("Thread (pooled)")) names << name;
  }
  return names;
}

bool NoDevice() {
  return qgetenv("SDL_AUDIODRIVER") != "dummy";
}

}  // namespace

class SoundTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void playProgramRunsToItsEnd() {
    LogCapture log;
    TFormOvelSimu w;
    FinishStart(w);
    ovel::InterpreterSettings& settings = w.runControl().interpreter().settings();
    QCOMPARE(QString::fromStdString(settings.phraseFolder), QCoreApplication::applicationDirPath());
    QVERIFY(w.sound());
    // The GUI never waits for the device; the output arrives when it is ready.
    QTRY_VERIFY_WITH_TIMEOUT(w.sound()->ready(), 120000);
    QVERIFY(settings.sound);
    // The interpreter plays through the session's recording tap, which forwards to the output.
    QCOMPARE(w.session().sound(), w.sound()->output());
    if (NoDevice())
      QVERIFY2(log.text().find("silent") != std::string::npos, log.text().c_str());
    else
      QVERIFY2(log.text().find("device") == std::string::npos, log.text().c_str());

    ClickPalette(w, 14);
    w.memoEditor().setPlainText(QStringLiteral(
        "0 REM \"VUDORUZER\"\n10 REM \"PLAY 1112\"\n20 REM \"PRINT 5\"\n30 REM \"PLAY 0101\""));
    w.buttons().run->click();
    QCOMPARE(w.runControl().state(), ovel::RunState::Running);
    // Generous: only a hang fails here.
    QTRY_COMPARE_WITH_TIMEOUT(w.runControl().state(), ovel::RunState::Idle, 120000);
    const std::vector<std::string>& messages = w.runControl().messages();
    QVERIFY(messages.size() >= 3);
    QCOMPARE(QString::fromStdString(messages.back()), QStringLiteral("结束"));
    QVERIFY(QString::fromStdString(messages[1]).contains(QLatin1Char('5')));
  }

  // The window goes while an endless tune sounds: the device is closed and every thread the
  // sound started (the start-up, the device's, the announcer's) is gone with it.
  void closingDuringATuneLeavesCleanly() {
    const QStringList before = ThreadNames();
    auto w = std::make_unique<TFormOvelSimu>();
    FinishStart(*w);
    QTRY_VERIFY_WITH_TIMEOUT(w->sound()->ready(), 120000);
    ClickPalette(*w, 14);
    w->memoEditor().setPlainText(
        QStringLiteral("0 REM \"VUDORUZER\"\n10 REM \"PLAY 1F1F1F1F\"\n20 REM \"GOTO 10\""));
    w->buttons().run->click();
    QCOMPARE(w->runControl().state(), ovel::RunState::Running);
    if (!NoDevice()) {
      QTRY_VERIFY_WITH_TIMEOUT(w->sound()->output()->TunePlaying(), 10000);
      QVERIFY(ThreadNames().filter(QStringLiteral("SDLAudio")).size() == 1);
    }
    w.reset();
    QStringList left = ThreadNames();
    for (const QString& name : before) left.removeOne(name);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
  }
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
