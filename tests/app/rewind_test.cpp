// Rewind in the window, with real events: the traffic light at speed 1/4, paused after a
// light changed; dragging the timeline back shows the earlier light on the canvas and the
// earlier line in the program pane; Step Back (its key) reaches earlier lines; Continue from
// there gives the same lights at the same ticks as the first time.
#include <QFile>
#include <QKeySequence>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "documents/project_document.h"
#include "l10n/language.h"
#include "monitor/rewind_controls.h"
#include "monitor/watch_controls.h"
#include "program/program_editor.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/status_line.h"
#include "shell/tick_source.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

// The lit LED of the three (LED0 red, LED1 yellow, LED2 green); empty when none or several.
QString LitLight(TFormOvelSimu& w) {
  QString lit;
  for (const auto& c : w.simulator().circuit().components()) {
    nlohmann::json state;
    c->DumpState(state);
    if (state.contains("lit") && state["lit"] == 1) {
      if (!lit.isEmpty()) return {};
      lit = QString::fromStdString(c->label);
    }
  }
  return lit;
}

// The lights in the order they came on, with the tick each was first seen at.
struct Lights {
  QList<std::pair<uint64_t, QString>> seen;
  void Look(TFormOvelSimu& w) {
    const QString lit = LitLight(w);
    if (!lit.isEmpty() && (seen.isEmpty() || seen.back().second != lit))
      seen.append({w.simulator().ticks, lit});
  }
};

bool HasChinese(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
}

QPoint HandleCentre(QSlider& s) {
  QStyleOptionSlider opt;
  opt.initFrom(&s);
  opt.orientation = s.orientation();
  opt.minimum = s.minimum();
  opt.maximum = s.maximum();
  opt.sliderPosition = s.sliderPosition();
  opt.sliderValue = s.value();
  return s.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &s).center();
}

}  // namespace

class RewindTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void scrubStepBackAndContinueOnTheTrafficLight() {
    TFormOvelSimu w;
    FinishStart(w);
    RewindControls& rewind = w.rewindControls();
    QSlider& timeline = rewind.timeline();
    QVERIFY(!timeline.isVisible());  // nothing to show at start: the layout as ever
    QVERIFY(w.project().OpenFile(QStringLiteral(OVEL_SOURCE_DIR "/examples/traffic_light.dps")));
    QFile program(QStringLiteral(OVEL_SOURCE_DIR "/examples/traffic_light.txt"));
    QVERIFY(program.open(QIODevice::ReadOnly));
    // The same program with shorter lights, so that the test watches several changes.
    w.memoEditor().setPlainText(
        QString::fromUtf8(program.readAll())
            .replace(QStringLiteral("WAIT 3000"), QStringLiteral("WAIT 40"))
            .replace(QStringLiteral("WAIT 1000"), QStringLiteral("WAIT 20")));
    w.watchControls().SetSpeed(0.25);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    Lights first;
    auto look = connect(&w.tickSource(), &TickSource::ticksDone, &w, [&] { first.Look(w); });
    QTest::mouseClick(w.buttons().run, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(first.seen.size() >= 3, 20000);  // red, green, yellow
    QTest::mouseClick(w.buttons().pause, Qt::LeftButton);
    disconnect(look);
    QCOMPARE(w.runControl().state(), ovel::RunState::Paused);
    const uint64_t pausedAt = w.simulator().ticks;
    const QString pausedLight = LitLight(w);
    QTRY_VERIFY(timeline.isVisible());
    // The circuit ticks on while paused; the handle follows at the latest moment.
    QTRY_VERIFY(rewind.TickAt(timeline.value()) >= pausedAt);
    QCOMPARE(timeline.maximum(), timeline.value());

    // Drag the handle back into the red light: the earlier light on the canvas, the
    // earlier line in the program pane.
    const int lineBefore = qobject_cast<ProgramEditor*>(&w.memoEditor())->currentLine();
    const uint64_t red = (first.seen[0].first + first.seen[1].first) / 2;
    const QPoint from = HandleCentre(timeline);
    QTest::mousePress(&timeline, Qt::LeftButton, {}, from);
    int x = from.x();
    while (x > 0 && rewind.TickAt(timeline.value()) > red)
      QTest::mouseMove(&timeline, QPoint(--x, from.y()));
    QTest::mouseRelease(&timeline, Qt::LeftButton, {}, QPoint(x, from.y()));
    const uint64_t shown = w.simulator().ticks;
    QVERIFY(shown < first.seen[1].first);  // before green came on
    QCOMPARE(LitLight(w), first.seen[0].second);
    QVERIFY(LitLight(w) != pausedLight);
    QTRY_VERIFY(qobject_cast<ProgramEditor*>(&w.memoEditor())->currentLine() != lineBefore);
    // The picture in docs/desktop-program.md.
    if (const QString shot = qEnvironmentVariable("OVEL_REWIND_SCREENSHOT"); !shot.isEmpty()) {
      w.statusLine().Refresh();
      QVERIFY(w.grab().save(shot));
    }
    // The ticks wait while the past is shown.
    QTest::qWait(300);
    QCOMPARE(w.simulator().ticks, shown);

    // Forward again to a moment in green, then Step Back with its key to an earlier line.
    timeline.setFocus();
    const uint64_t wanted = first.seen[1].first + 10;
    while (rewind.TickAt(timeline.value()) < wanted) QTest::keyClick(&timeline, Qt::Key_PageUp);
    QCOMPARE(LitLight(w), first.seen[1].second);
    const int32_t greenLine = w.runControl().interpreter().state().currentLine;
    QStringList lines;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(&w, Qt::Key_F10, Qt::ControlModifier);
      lines << QString::number(w.runControl().interpreter().state().currentLine);
    }
    QVERIFY2(lines.first().toInt() < greenLine, qPrintable(lines.join(' ')));
    QVERIFY(w.simulator().ticks < first.seen[1].first);  // back into red

    // Continue: the same lights at the same ticks as the first time.
    Lights again;
    connect(&w.tickSource(), &TickSource::ticksDone, &w, [&] { again.Look(w); });
    QTest::mouseClick(w.buttons().resume, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(again.seen.size() >= 3, 20000);
    // Lights are looked at once per timer event, so the names are compared; the ticks are
    // the library's to prove (tests/core/sim/rewind_test.cpp).
    for (int i = 0; i < 3; ++i) QCOMPARE(again.seen[i].second, first.seen[i].second);
    // The old future was dropped: the history ends where the run is now.
    QCOMPARE(w.session().history.last(), w.simulator().ticks);
  }

  // Past two billion ticks (a quarter of an hour of scan32 at speed max) the timeline still
  // moves the moment shown; while that moment is shown the tick source idles; Stop pressed
  // right after Continue from it ends the run.
  void theTimelineBeyondIntAndStopFromThePast() {
    TFormOvelSimu w;
    FinishStart(w);
    RewindControls& rewind = w.rewindControls();
    QSlider& timeline = rewind.timeline();
    ClickPalette(w, 14);
    w.memoEditor().setPlainText(QStringLiteral(
        "0 REM \"VUDORUZER\"\n10 REM \"N = N + 1\"\n20 REM \"PRINT N\"\n30 REM \"GOTO 10\""));
    w.simulator().ticks = uint64_t{3} << 31;
    w.session().EndHistory();
    QTest::mouseClick(w.buttons().run, Qt::LeftButton);
    QTRY_VERIFY(w.runControl().messageCount() > 40);
    QTest::mouseClick(w.buttons().pause, Qt::LeftButton);
    QTRY_VERIFY(timeline.isVisible());
    const uint64_t latest = w.simulator().ticks;
    timeline.setFocus();
    QTest::keyClick(&timeline, Qt::Key_Home);
    QCOMPARE(w.simulator().ticks, w.session().history.first());
    QVERIFY(w.simulator().ticks < latest);
    QTest::keyClick(&timeline, Qt::Key_PageUp);
    QVERIFY(w.simulator().ticks > w.session().history.first());
    // No ticking work while the past is shown: the source delivers none.
    QTRY_VERIFY(w.tickSource().holding());
    int delivered = 0;
    auto count = connect(&w.tickSource(), &TickSource::tick, [&] { ++delivered; });
    QSignalSpy frames(&w.tickSource(), &TickSource::ticksDone);
    QTRY_VERIFY(frames.count() >= 3);
    QCOMPARE(delivered, 0);
    disconnect(count);

    QTest::mouseClick(w.buttons().resume, Qt::LeftButton);
    QTest::mouseClick(w.buttons().stop, Qt::LeftButton);
    QTRY_COMPARE(w.runControl().state(), ovel::RunState::Idle);
    QVERIFY(w.buttons().run->isEnabled());
    QVERIFY(!w.tickSource().holding() || w.session().HoldsTicks());
  }

  // A seeded hand on the run buttons, Step Back's key and the timeline's keys: Step Back never
  // shows a later moment, and at the end Stop and Continue still lead back to Run.
  void randomPressesOfTheRunButtonsAndTheTimeline() {
    TFormOvelSimu w;
    FinishStart(w);
    RewindControls& rewind = w.rewindControls();
    ClickPalette(w, 14);
    w.memoEditor().setPlainText(
        QStringLiteral("0 REM \"VUDORUZER\"\n10 REM \"A = A + 1\"\n20 REM \"WAIT 3\"\n"
                       "30 REM \"PRINT A\"\n40 REM \"GOTO 10\""));
    std::mt19937 random(7);
    const ToolbarButtons& b = w.buttons();
    for (int press = 0; press < 120; ++press) {
      const int what = std::uniform_int_distribution<int>(0, 5)(random);
      QPushButton* buttons[] = {b.run, b.pause, b.resume, b.stop};
      if (what < 4) {
        if (buttons[what]->isEnabled()) QTest::mouseClick(buttons[what], Qt::LeftButton);
      } else if (what == 4) {
        const uint64_t before = w.simulator().ticks;
        const bool running = w.runControl().state() == ovel::RunState::Running;
        QTest::keyClick(&w, Qt::Key_F10, Qt::ControlModifier);
        if (!running) QVERIFY2(w.simulator().ticks <= before, qPrintable(QString::number(press)));
      } else if (rewind.timeline().isVisible()) {
        rewind.timeline().setFocus();
        QTest::keyClick(&rewind.timeline(), std::uniform_int_distribution<int>(0, 1)(random)
                                                ? Qt::Key_PageUp
                                                : Qt::Key_PageDown);
      }
      QTest::qWait(std::uniform_int_distribution<int>(0, 3)(random) * 10);
    }
    for (int round = 0; round < 20 && w.runControl().state() != ovel::RunState::Idle; ++round) {
      if (b.stop->isEnabled())
        QTest::mouseClick(b.stop, Qt::LeftButton);
      else if (b.resume->isEnabled())
        QTest::mouseClick(b.resume, Qt::LeftButton);
      QTest::qWait(50);
    }
    QTRY_COMPARE(w.runControl().state(), ovel::RunState::Idle);
    QVERIFY(b.run->isEnabled());
  }

  // Step Back and the timeline say what they do, and Step Back names its key, in both
  // interface languages.
  void stepBackIsNamedInBothLanguages() {
    for (const auto language : {ovel::l10n::Language::Chinese, ovel::l10n::Language::English}) {
      ovel::l10n::InstallTranslations(*QCoreApplication::instance(), QStringLiteral("ovelsimu"),
                                      language);
      TFormOvelSimu w;
      RewindControls& r = w.rewindControls();
      const QString tip = r.stepBackButton().toolTip();
      QVERIFY2(tip.contains(
                   QKeySequence(RewindControls::kStepBackKey).toString(QKeySequence::NativeText)),
               qPrintable(tip));
      const bool english = language == ovel::l10n::Language::English;
      for (const QString& text : {tip, r.stepBackButton().text(), r.timeline().toolTip()})
        QVERIFY2(HasChinese(text) != english, qPrintable(text));
    }
    ovel::l10n::InstallTranslations(*QCoreApplication::instance(), QStringLiteral("ovelsimu"),
                                    ovel::l10n::Language::Chinese);
  }
};

QTEST_MAIN(RewindTest)
#include "rewind_test.moc"
