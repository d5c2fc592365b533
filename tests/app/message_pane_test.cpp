// The message pane of a program that prints in a loop: it shows the run's latest lines only,
// in order and without gaps, under one mark that counts the lines left out; a rewound
// moment shows its own lines.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "monitor/watch_controls.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "sim/message_feed.h"
#include "sim/run_control.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

// Checks the pane against the run control: an optional mark, then the run's last lines.
void ExpectShowsTheRunsTail(TFormOvelSimu& w) {
  const ovel::RunControl& run = w.runControl();
  QStringList shown = w.memoMessage().toPlainText().split(QLatin1Char('\n'));
  QVERIFY(static_cast<size_t>(shown.size()) <= ovel::MessageFeed::kShownLines + 1);
  size_t dropped = 0;
  if (shown.first().startsWith(QStringLiteral("……"))) {
    const QString mark = shown.takeFirst();
    dropped = run.messageCount() - static_cast<size_t>(shown.size());
    QCOMPARE(mark, QStringLiteral("……（前面 %1 行未显示）").arg(dropped));
  }
  QCOMPARE(dropped + static_cast<size_t>(shown.size()), run.messageCount());
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const size_t n = dropped + static_cast<size_t>(i) - run.firstKeptMessage();
    QCOMPARE(shown[i], QString::fromStdString(run.messages()[n]));
  }
}

}  // namespace

class MessagePaneTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void aPrintingLoopShowsTheLatestLinesUnderAMark() {
    TFormOvelSimu w;
    FinishStart(w);
    ClickPalette(w, 14);
    w.findChild<WatchControls*>()->SetSpeed(ovel::kMaxSpeed);
    w.memoEditor().setPlainText(QStringLiteral(
        "0 REM \"VUDORUZER\"\n10 REM \"PRINT N\"\n20 REM \"N=N+1\"\n30 REM \"GOTO 10\""));
    QTest::mouseClick(w.buttons().run, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.runControl().messageCount() > 3 * ovel::MessageFeed::kShownLines,
                             60000);
    QTest::mouseClick(w.buttons().pause, Qt::LeftButton);
    QCOMPARE(w.runControl().state(), ovel::RunState::Paused);
    // The frame's batch arrives.
    QTRY_COMPARE(w.memoMessage().document()->lastBlock().text(),
                 QString::fromStdString(w.runControl().messages().back()));
    ExpectShowsTheRunsTail(w);
    QVERIFY(w.memoMessage().toPlainText().startsWith(QStringLiteral("……")));

    // Back to an earlier moment: the pane shows that moment's lines.
    const size_t before = w.runControl().messageCount();
    QTest::keyClick(&w, Qt::Key_F10, Qt::ControlModifier);
    QTRY_VERIFY(w.runControl().messageCount() <= before);
    ExpectShowsTheRunsTail(w);
    // Stop from Continue: "结束" closes the pane at once.
    QTest::mouseClick(w.buttons().resume, Qt::LeftButton);
    QTest::mouseClick(w.buttons().stop, Qt::LeftButton);
    QTRY_COMPARE(w.runControl().state(), ovel::RunState::Idle);
    QCOMPARE(w.memoMessage().document()->lastBlock().text(), QStringLiteral("结束"));
    ExpectShowsTheRunsTail(w);
  }
};

QTEST_MAIN(MessagePaneTest)
#include "message_pane_test.moc"
