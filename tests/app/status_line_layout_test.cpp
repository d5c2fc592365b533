// The status line at the window's default size, in both languages, with everything shown at
// once (both documents unsaved, a paused run with its timeline): no text is cut, nothing
// overlaps, and the controls stay where they are when the pointer enters the canvas.
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTextCursor>

#include "l10n/language.h"
#include "monitor/rewind_controls.h"
#include "schematic/canvas.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/status_line.h"
#include "support/gui_helpers.h"

using namespace ovelapp;
using namespace ovelapp::testing;

namespace {

QList<QWidget*> Shown(QWidget& line) {
  QList<QWidget*> shown;
  for (QWidget* w : line.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisible() &&
        (qobject_cast<QLabel*>(w) || qobject_cast<QSlider*>(w) || qobject_cast<QPushButton*>(w)))
      shown << w;
  return shown;
}

}  // namespace

class StatusLineLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void everythingFitsAtTheDefaultSize_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("中文") << false;
    QTest::newRow("English") << true;
  }

  void everythingFitsAtTheDefaultSize() {
    QFETCH(bool, english);
    ovel::l10n::InstallTranslations(
        *QCoreApplication::instance(), QStringLiteral("ovelsimu"),
        english ? ovel::l10n::Language::English : ovel::l10n::Language::Chinese);
    TFormOvelSimu w;
    FinishStart(w);
    QCOMPARE(w.size(), QSize(828, 589));
    ClickPalette(w, 14);
    w.memoEditor().setPlainText(QStringLiteral(
        "0 REM \"VUDORUZER\"\n10 REM \"A = A + 1\"\n20 REM \"PRINT A\"\n30 REM \"GOTO 10\""));
    StatusLine& line = w.statusLine();
    // Typed into the program pane: both documents unsaved, the longest of those texts.
    w.memoEditor().setFocus();
    w.memoEditor().moveCursor(QTextCursor::End);
    QTest::keyClick(&w.memoEditor(), Qt::Key_Return);
    QTest::keyClicks(&w.memoEditor(), QStringLiteral("40 REM \"END\""));
    QTRY_COMPARE(line.unsaved(), english ? QStringLiteral("Circuit and program unsaved")
                                         : QStringLiteral("电路和程序未保存"));
    QTest::mouseClick(w.buttons().run, Qt::LeftButton);
    QTRY_VERIFY(w.runControl().messageCount() > 20);
    QTest::mouseClick(w.buttons().pause, Qt::LeftButton);
    RewindControls& rewind = w.rewindControls();
    QTRY_VERIFY(rewind.timeline().isVisible());

    // The pointer enters the canvas: a position appears, nothing else moves.
    line.Refresh();
    QCoreApplication::processEvents();
    QMap<QWidget*, QRect> before;
    for (QWidget* s : Shown(line)) before[s] = s->geometry();
    QWidget* viewport = w.canvas().viewport();
    QTest::mouseMove(viewport, QPoint(200, 150));
    QTest::mouseMove(viewport, english ? QPoint(310, 220) : QPoint(300, 200));
    QTRY_VERIFY(!line.cursorPosition().isEmpty());
    QCoreApplication::processEvents();
    for (auto it = before.begin(); it != before.end(); ++it)
      QCOMPARE(it.key()->geometry(), it.value());

    // The status line, and the timeline's row (its tick never over the handle).
    QWidget* row = rewind.timeline().parentWidget();
    for (QWidget* bar : {static_cast<QWidget*>(&line), row}) {
      const QList<QWidget*> shown = Shown(*bar);
      QVERIFY(!shown.isEmpty());
      for (QWidget* s : shown) {
        QVERIFY2(s->geometry().right() < bar->width(), qPrintable(s->objectName()));
        // A label's text fits its label.
        if (auto* label = qobject_cast<QLabel*>(s); label && !label->text().isEmpty())
          QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                       label->contentsRect().width(),
                   qPrintable(label->objectName() + ": " + label->text()));
        for (QWidget* other : shown)
          if (other != s && other->objectName() != QStringLiteral("StatusHint"))
            QVERIFY2(!s->geometry().intersects(other->geometry()),
                     qPrintable(s->objectName() + " / " + other->objectName()));
      }
    }
    ovel::l10n::InstallTranslations(*QCoreApplication::instance(), QStringLiteral("ovelsimu"),
                                    ovel::l10n::Language::Chinese);
  }
};

QTEST_MAIN(StatusLineLayoutTest)
#include "status_line_layout_test.moc"
