// A run never outlives its document: New or opening another project while the program runs
// or is paused ends the run first, with "结束", the buttons as after Stop, the program pane
// without a current line and no way back into the old run.
#include <QPushButton>
#include <QTest>

#include "documents/project_document.h"
#include "monitor/rewind_controls.h"
#include "program/program_editor.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/window_menus.h"
#include "sim/run_control.h"
#include "support/fake_document_ui.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

class DocumentEndsRunTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void newOrOpenEndsTheRun_data() {
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("openExample");
    QTest::newRow("running, New") << false << false;
    QTest::newRow("paused, New") << true << false;
    QTest::newRow("running, open an example") << false << true;
    QTest::newRow("paused, open an example") << true << true;
  }

  void newOrOpenEndsTheRun() {
    QFETCH(bool, paused);
    QFETCH(bool, openExample);
    TFormOvelSimu w;
    FinishStart(w);
    FakeDocumentUi ui;
    w.SetDocumentUi(ui);
    auto* rewind = w.findChild<RewindControls*>();
    QVERIFY(rewind);
    ClickPalette(w, 14);
    w.memoEditor().setPlainText(QStringLiteral(
        "0 REM \"VUDORUZER\"\n10 REM \"N=N+1\"\n20 REM \"PRINT N\"\n30 REM \"GOTO 10\""));
    QTest::mouseClick(w.buttons().run, Qt::LeftButton);
    QCOMPARE(w.runControl().state(), ovel::RunState::Running);
    QTRY_VERIFY(w.runControl().messageCount() > 5);
    if (paused) {
      QTest::mouseClick(w.buttons().pause, Qt::LeftButton);
      QCOMPARE(w.runControl().state(), ovel::RunState::Paused);
      QTRY_VERIFY(rewind->stepBackButton().isEnabled());
    }

    ui.answers = {SaveAnswer::No, SaveAnswer::No};
    if (openExample)
      w.findChild<WindowMenus*>()->OpenExample(QStringLiteral("blink"));
    else
      QTest::mouseClick(w.buttons().newProject, Qt::LeftButton);

    QCOMPARE(w.runControl().state(), ovel::RunState::Idle);
    QVERIFY(w.buttons().run->isEnabled());
    QVERIFY(!w.buttons().pause->isEnabled());
    QVERIFY(!w.buttons().resume->isEnabled());
    QVERIFY(!w.buttons().stop->isEnabled());
    // The new document starts with an empty pane, in the view and in the run control.
    QVERIFY(w.runControl().messages().empty());
    QVERIFY(w.memoMessage().toPlainText().isEmpty());
    QTRY_COMPARE(static_cast<ProgramEditor&>(w.memoEditor()).currentLine(), -1);
    // Nothing of the old run can be brought back.
    QTRY_VERIFY(!rewind->stepBackButton().isVisible());
    QTest::keyClick(&w, Qt::Key_F10, Qt::ControlModifier);
    QCOMPARE(w.runControl().state(), ovel::RunState::Idle);
    QVERIFY(!w.session().StepBack());
    // Ticks go on without the old program printing into the new document.
    for (int i = 0; i < 50; ++i) w.session().Tick(0.01, w.session().time() + 0.01);
    QVERIFY(w.runControl().messages().empty());
    QCOMPARE(w.runControl().state(), ovel::RunState::Idle);
  }
};

QTEST_MAIN(DocumentEndsRunTest)
#include "document_ends_run_test.moc"
