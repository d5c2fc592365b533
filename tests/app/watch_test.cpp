// Watching a run in the window: Step (F10: a line; Shift+F10: a tick), breakpoints set in the
// program pane's margin, the current-line highlight, the monitor, the speed selector and the
// program pane's colours.
#include <QComboBox>
#include <QPushButton>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTranslator>
#include <QTreeWidgetItemIterator>

#include "kinds/registry.h"
#include "l10n/language.h"
#include "monitor/monitor_panel.h"
#include "monitor/run_watch.h"
#include "monitor/watch_controls.h"
#include "program/program_editor.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/start_options.h"
#include "shell/tick_source.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

// Palette index of the item that ClickPalette places; the tests need it before a program can run.
constexpr int kMcuItem = 14;

const QString kProgram = QStringLiteral(
    "0 REM \"VUDORUZER\"\n"
    "10 REM \"A = 5\"\n"
    "20 REM \"B = A + 1\"\n"
    "30 REM \"GOTO 10\"\n");

ProgramEditor& Editor(TFormOvelSimu& w) {
  auto* e = qobject_cast<ProgramEditor*>(&w.memoEditor());
  Q_ASSERT(e);
  return *e;
}

// Reads the interpreter's own state, so a check does not depend on the monitor having refreshed.
// 'A' is index 0 and 'B' index 1; there is no range check, so pass capital letters only.
int16_t Var(TFormOvelSimu& w, char name) {
  return w.runControl().interpreter().state().variables[static_cast<size_t>(name - 'A')];
}

// The margin point beside an editor line.
QPoint MarginPoint(ProgramEditor& e, int line) {
  const QTextBlock block = e.document()->findBlockByNumber(line);
  // cursorRect answers in viewport coordinates. Its y is used on the margin as it stands, which
  // holds while both share the same top edge.
  const QRect r = e.cursorRect(QTextCursor(block));
  return {e.margin()->width() / 2, r.center().y()};
}

// The item is placed before the program text is set, and the window is activated last, because
// focus and shortcuts in Qt depend on an active window and the tests go on to send keys.
void Prepare(TFormOvelSimu& w) {
  FinishStart(w);
  ClickPalette(w, kMcuItem);
  w.memoEditor().setPlainText(kProgram);
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

// QTest runs each private slot as a test, apart from initTestCase and the _data slot. Tests that
// need a window build their own, so variables, breakpoints and speed do not carry over.
class WatchTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the tests, so the substitutions are in place when the first window is built.
  void initTestCase() { InstallFontSubstitutions(); }

  // Each press runs one statement and pauses before the next: first A = 5 with block 2 marked,
  // then B = 5 + 1 = 6 with block 3 marked.
  void f10StepsOneStatement() {
    TFormOvelSimu w;
    Prepare(w);
    QPushButton& step = w.watchControls().stepButton();
    QVERIFY(step.isEnabled());  // before the first Run
    QTest::keyClick(&w, Qt::Key_F10);
    QCOMPARE(w.runControl().state(), ovel::RunState::Paused);
    QCOMPARE(Var(w, 'A'), int16_t{5});
    QCOMPARE(Var(w, 'B'), int16_t{0});
    // The message 开始 (start) shows that a step from the stopped state begins a run by itself.
    QCOMPARE(w.memoMessage().toPlainText(), QStringLiteral("开始"));
    // Ticks go on while paused, the program does not.
    const uint64_t ticks = w.simulator().ticks;
    // More than five further ticks give the program time to move on if the pause did not hold; B
    // must still be 0 afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(w.simulator().ticks > ticks + 5, 10000);
    QCOMPARE(Var(w, 'B'), int16_t{0});
    QCOMPARE(Editor(w).currentLine(), 2);  // line 20 is next
    QTest::keyClick(&w, Qt::Key_F10);
    QCOMPARE(Var(w, 'B'), int16_t{6});
    QCOMPARE(w.runControl().state(), ovel::RunState::Paused);
    QCOMPARE(Editor(w).currentLine(), 3);
    // Running: Step is not offered.
    w.buttons().resume->click();
    // Refreshes by hand so that the button reflects the running state at once, with no wait for
    // the next update.
    w.watchControls().watch().Refresh();
    QVERIFY(!step.isEnabled());
  }

  void f10StepsOverAWaitAndShiftF10StepsOneTick() {
    TFormOvelSimu w;
    FinishStart(w);
    ClickPalette(w, kMcuItem);
    // Same start as Prepare, but with a WAIT between the two assignments: block 2 is the WAIT and
    // block 3 is B = A + 1.
    w.memoEditor().setPlainText(
        QStringLiteral("0 REM \"VUDORUZER\"\n"
                       "10 REM \"A = 5\"\n"
                       "20 REM \"WAIT 200\"\n"
                       "30 REM \"B = A + 1\"\n"
                       "40 REM \"GOTO 10\"\n"));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.watchControls().stepButton().toolTip().contains(QStringLiteral("Shift+F10")));
    const ovel::RunControl& run = w.runControl();
    ProgramEditor& e = Editor(w);
    QTest::keyClick(&w, Qt::Key_F10);  // line 10
    QCOMPARE(Var(w, 'A'), int16_t{5});
    QCOMPARE(e.currentLine(), 2);

    // One press: the WAIT runs to its end at the run's speed, its own line marked meanwhile.
    const uint64_t before = w.simulator().ticks;
    // The press returns with the WAIT still counting, so the step stays pending while the event
    // loop goes on ticking.
    QTest::keyClick(&w, Qt::Key_F10);
    QVERIFY(run.interpreter().state().timed.active);
    QCOMPARE(e.currentLine(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!run.flags().StepPending(), 20000);
    // One tick starts the WAIT and 200 count it down, which makes 201. More may pass before the
    // counter is read, hence the lower bound.
    QVERIFY(w.simulator().ticks - before >= 201);
    QCOMPARE(run.state(), ovel::RunState::Paused);
    QVERIFY(!run.interpreter().state().timed.active);
    QCOMPARE(Var(w, 'B'), int16_t{0});
    // Waits because the highlight may follow the run state a little later.
    QTRY_COMPARE_WITH_TIMEOUT(e.currentLine(), 3, 5000);

    // Shift+F10: one tick each, line 30, then GOTO 10, then A = 5, then the WAIT's first
    // tick and one tick of its count; the WAIT's line stays marked.
    QTest::keyClick(&w, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(Var(w, 'B'), int16_t{6});
    QCOMPARE(e.currentLine(), 4);
    for (int i = 0; i < 4; ++i) QTest::keyClick(&w, Qt::Key_F10, Qt::ShiftModifier);
    // The third of the four presses starts the WAIT at 200 and the fourth takes one off, leaving
    // 199.
    QCOMPARE(run.interpreter().state().timed.count, int16_t{199});
    QCOMPARE(run.state(), ovel::RunState::Paused);
    // A tick step is finished when the key press returns, unlike F10 on the same line.
    QVERIFY(!run.flags().StepPending());
    QCOMPARE(e.currentLine(), 2);
  }

  void marginClickSetsABreakpointThatPausesTheRun() {
    TFormOvelSimu w;
    Prepare(w);
    ProgramEditor& e = Editor(w);
    QTest::mouseClick(e.margin(), Qt::LeftButton, Qt::NoModifier, MarginPoint(e, 2));
    QVERIFY(e.HasBreakpoint(2));
    // The click is made on block 2, but the run control stores the program's line number, 20.
    QCOMPARE(w.runControl().breakpoints().lines(), std::vector<int32_t>{20});
    w.buttons().run->click();
    // The run advances in the event loop, so the pause has to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(w.runControl().state(), ovel::RunState::Paused, 10000);
    QCOMPARE(w.runControl().breakLine(), std::optional<int32_t>{20});
    QCOMPARE(Var(w, 'A'), int16_t{5});
    QCOMPARE(Var(w, 'B'), int16_t{0});
    QVERIFY(w.buttons().resume->isEnabled());
    QVERIFY(!w.buttons().pause->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(e.currentLine(), 2, 5000);
    // Continue runs line 20 and stops at it again on the next pass.
    Var(w, 'B');
    w.buttons().resume->click();
    QTRY_COMPARE_WITH_TIMEOUT(Var(w, 'B'), int16_t{6}, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(w.runControl().state(), ovel::RunState::Paused, 10000);
    // A second click clears it; F9 sets one on the cursor's line.
    QTest::mouseClick(e.margin(), Qt::LeftButton, Qt::NoModifier, MarginPoint(e, 2));
    QVERIFY(!e.HasBreakpoint(2));
    QTextCursor c(e.document()->findBlockByNumber(3));
    // F9 acts on the cursor's line, so the cursor goes to block 3 and the pane takes the focus
    // before the key is sent.
    e.setTextCursor(c);
    e.setFocus();
    QTest::keyClick(&e, Qt::Key_F9);
    // The list holding 30 alone also shows that the second click removed 20 from the run control,
    // not just from the margin.
    QCOMPARE(w.runControl().breakpoints().lines(), std::vector<int32_t>{30});
  }

  void monitorShowsTheNewValueAfterAStep() {
    TFormOvelSimu w;
    Prepare(w);
    w.watchControls().monitorButton().click();
    MonitorPanel& m = w.watchControls().monitor();
    QVERIFY(m.isVisible());
    QCOMPARE(m.Value(QStringLiteral("A")), QStringLiteral("0"));
    QTest::keyClick(&w, Qt::Key_F10);
    // Compared without waiting: the step itself must bring the open monitor up to date.
    QCOMPARE(m.Value(QStringLiteral("A")), QStringLiteral("5"));
    // The row 当前行 (current line) gives the program's line number, not the editor block.
    QCOMPARE(m.Value(QStringLiteral("当前行")), QStringLiteral("20"));
    QVERIFY(m.Value(QStringLiteral("PB0")).startsWith(QStringLiteral("数字输入")));
  }

  void speedSelectorSetsTheTickRate() {
    TFormOvelSimu w;
    FinishStart(w);
    QComboBox& box = w.watchControls().speedBox();
    QCOMPARE(box.currentText(), QStringLiteral("1"));
    // The selector starts at 1, so this is the normal rate against which the other factors are
    // measured.
    const double base = w.tickSource().targetRate();
    QVERIFY(base > 0);
    box.setCurrentIndex(box.findText(QStringLiteral("1/10")));
    QCOMPARE(w.tickSource().targetRate(), base / 10);
    box.setCurrentIndex(box.count() - 1);  // max
    // A target rate of 0 means no limit rather than standstill; the thousand ticks awaited below
    // tell the two apart.
    QCOMPARE(w.tickSource().targetRate(), 0.0);
    const uint64_t ticks = w.simulator().ticks;
    QTRY_VERIFY_WITH_TIMEOUT(w.simulator().ticks > ticks + 1000, 10000);
  }

  // Each row runs speedOnTheCommandLine once. "1/4" gives 0.25, "max" gives 0, while a plain "0"
  // is refused; refused rows expect the speed to read 1.
  void speedOnTheCommandLine_data() {
    QTest::addColumn<QString>("speed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("factor");
    QTest::newRow("max") << "max" << true << 0.0;
    QTest::newRow("a quarter") << "1/4" << true << 0.25;
    QTest::newRow("a factor") << "3" << true << 3.0;
    QTest::newRow("zero") << "0" << false << 1.0;
    QTest::newRow("a word") << "fast" << false << 1.0;
  }
  void speedOnTheCommandLine() {
    QFETCH(QString, speed);
    QFETCH(bool, ok);
    QFETCH(double, factor);
    StartOptions o;
    QString error;
    QCOMPARE(ParseStartOptions({"ovelsimu", "--speed", speed}, o, error), ok);
    QCOMPARE(o.speed, factor);
    // The message must quote the rejected text.
    if (!ok) QVERIFY(error.contains(speed));
  }

  void monitorAndControlsHaveEnglishTexts() {
    QString warning;
    // Installed before the window is built, so its texts are created in English.
    ovel::l10n::InstallTranslations(*QCoreApplication::instance(), "ovelsimu",
                                    ovel::l10n::Language::English, &warning);
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    TFormOvelSimu w;
    Prepare(w);
    w.watchControls().monitorButton().click();
    QTest::keyClick(&w, Qt::Key_F10);
    QStringList chinese;
    auto check = [&chinese](const QString& text) {
      // Looks for characters from U+4E00 to U+9FFF, the main block of Chinese characters, and
      // records a text once however many it holds.
      for (QChar c : text)
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff) {
          chinese << text;
          return;
        }
    };
    QTreeWidget& tree = w.watchControls().monitor().tree();
    // The iterator goes through child items as well as the top level.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
      check((*it)->text(0));
      check((*it)->text(1));
    }
    check(w.watchControls().monitor().windowTitle());
    check(w.watchControls().stepButton().text());
    check(w.watchControls().stepButton().toolTip());
    check(w.watchControls().monitorButton().text());
    for (int i = 0; i < w.watchControls().speedBox().count(); ++i)
      check(w.watchControls().speedBox().itemText(i));
    // Removed before the checks below, because a failing check returns at once and would leave
    // English installed for the tests that follow. The search relies on the translators being
    // children of the application.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(", ")));
    // The rows were filled while English was installed, so the label is still the English one
    // here.
    QCOMPARE(w.watchControls().monitor().Value(QStringLiteral("Current line")),
             QStringLiteral("20"));
  }

  void programPaneColoursItsParts() {
    ProgramEditor e;
    e.setPlainText(QStringLiteral("10 REM \"PRINT 5\"\n20 REM \"REM remark\""));
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // A syntax highlighter puts its colours in the block's layout, not in the document's character
    // formats, so they are read from there.
    const QList<QTextLayout::FormatRange> line =
        e.document()->findBlockByNumber(0).layout()->formats();
    const QList<QTextLayout::FormatRange> remark =
        e.document()->findBlockByNumber(1).layout()->formats();
    QVERIFY(line.size() >= 4);
    // A remark is coloured as a single range, while the PRINT line is split into at least four.
    QCOMPARE(remark.size(), 1);
    QVERIFY(line[0].format.foreground() != remark[0].format.foreground());
  }
};

// Supplies main with the application object. The moc output is included below because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(WatchTest)
#include "watch_test.moc"
