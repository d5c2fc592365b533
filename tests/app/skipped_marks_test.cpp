// The program pane marks the lines the board will skip: a program typed with real keys
// gets the lines of tests/data/skipped_lines.json marked (the page marks the same ones), a
// tooltip over a marked line or its number says why, in the interface's language, and a
// line mended by typing loses its mark.
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include "basic/skipped_lines.h"
#include "program/program_editor.h"

using namespace ovelapp;

namespace {

QByteArray ReadData(const char* name) {
  QFile f(QStringLiteral(OVEL_SOURCE_DIR "/tests/data/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QString ReasonForCode(const QString& code) {
  for (int r = 0; r <= static_cast<int>(ovel::SkipReason::ForWithoutTo); ++r) {
    const ovel::SkipReasonTexts& t = ovel::SkipReasonText(static_cast<ovel::SkipReason>(r));
    if (code == QLatin1String(t.code.data(), static_cast<qsizetype>(t.code.size())))
      return QString::fromUtf8(t.chinese.data(), static_cast<qsizetype>(t.chinese.size()));
  }
  return {};
}

// Asks for the tooltip at a point of a widget, as the pointer resting there does.
QString ToolTipAt(QWidget* w, const QPoint& pos) {
  QToolTip::showText(QPoint(), QString());
  QHelpEvent help(QEvent::ToolTip, pos, w->mapToGlobal(pos));
  QApplication::sendEvent(w, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class SkippedMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void typedProgramMarksTheSkippedLinesWithTheirReasons() {
    const QList<QByteArray> lines = ReadData("skipped_lines.txt").trimmed().split('\n');
    const QJsonArray expected = QJsonDocument::fromJson(ReadData("skipped_lines.json"))
                                    .object()[QStringLiteral("skipped")]
                                    .toArray();
    QVERIFY(!lines.isEmpty() && !expected.isEmpty());

    ProgramEditor editor;
    editor.resize(640, 480);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setFocus();
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(&editor, Qt::Key_Return);
      QTest::keyClicks(&editor, QString::fromUtf8(lines[i]));
    }
    QCOMPARE(editor.blockCount(), static_cast<int>(lines.size()));

    std::vector<int> wanted;
    for (const QJsonValue& v : expected)
      wanted.push_back(v.toObject()[QStringLiteral("line")].toInt() - 1);
    QTRY_COMPARE(editor.SkippedLines(), wanted);

    for (const QJsonValue& v : expected) {
      const int line = v.toObject()[QStringLiteral("line")].toInt() - 1;
      const QString reason = ReasonForCode(v.toObject()[QStringLiteral("code")].toString());
      QVERIFY(!reason.isEmpty());
      const QTextBlock block = editor.document()->findBlockByNumber(line);
      // Over the text, and over its number in the margin.
      const QPoint inText = editor.cursorRect(QTextCursor(block)).center() + QPoint(4, 0);
      QCOMPARE(ToolTipAt(editor.viewport(), inText), reason);
      QCOMPARE(ToolTipAt(editor.margin(), QPoint(editor.marginWidth() / 2, inText.y())), reason);
    }
    // A line that runs has no tooltip.
    const QPoint firstLine =
        editor.cursorRect(QTextCursor(editor.document()->firstBlock())).center();
    ToolTipAt(editor.viewport(), firstLine);
    QTRY_VERIFY(!QToolTip::isVisible());

    // Closing the quote of the third line mends it.
    QTextCursor end(editor.document()->findBlockByNumber(2));
    end.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(end);
    QTest::keyClicks(&editor, QStringLiteral("\""));
    wanted.erase(wanted.begin());
    QTRY_COMPARE(editor.SkippedLines(), wanted);
  }
};

QTEST_MAIN(SkippedMarksTest)
#include "skipped_marks_test.moc"
