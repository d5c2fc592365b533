// The program pane's colours: each span lands on its characters, Chinese and characters
// outside the basic plane included, and a line far longer than any program line stays
// plain instead of holding the window.
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "program/program_highlighter.h"

using namespace ovelapp;

namespace {

// The coloured ranges of a block as "start+length" items, in order.
QStringList Ranges(const QTextBlock& block) {
  QStringList out;
  for (const QTextLayout::FormatRange& r : block.layout()->formats())
    out << QStringLiteral("%1+%2").arg(r.start).arg(r.length);
  return out;
}

}  // namespace

class ProgramHighlighterTest : public QObject {
  Q_OBJECT

 private slots:
  void spansLandOnTheirCharacters() {
    QTextDocument doc;
    ProgramHighlighter highlighter(&doc);
    // "10", "REM", the quotes, the statement's PRINT and 1, and the trailing remark; the
    // remark's Chinese (one unit each) and the emoji (two units) come before nothing else.
    doc.setPlainText(QStringLiteral("10 REM \"PRINT 1\" 灯亮😀\n灯 REM \"X\""));
    highlighter.rehighlight();
    const QTextBlock first = doc.firstBlock();
    const QStringList ranges = Ranges(first);
    QVERIFY2(ranges.contains(QStringLiteral("0+2")), qPrintable(ranges.join(' ')));
    QVERIFY2(ranges.contains(QStringLiteral("3+3")), qPrintable(ranges.join(' ')));
    QVERIFY2(ranges.contains(QStringLiteral("17+4")), qPrintable(ranges.join(' ')));  // 灯亮😀
    // A line that never runs is one comment from its first character to its last.
    QCOMPARE(Ranges(first.next()), QStringList{QStringLiteral("0+9")});
  }

  void aLineLongerThanAnyProgramLineStaysPlain() {
    QTextDocument doc;
    ProgramHighlighter highlighter(&doc);
    const QString statement = QStringLiteral("10 REM \"PRINT 1\" ");
    doc.setPlainText(statement +
                     QString(ProgramHighlighter::kLongestColouredLine, QLatin1Char('x')));
    highlighter.rehighlight();
    QVERIFY(Ranges(doc.firstBlock()).isEmpty());
    doc.setPlainText(
        statement +
        QString(ProgramHighlighter::kLongestColouredLine - statement.size(), QLatin1Char('x')));
    highlighter.rehighlight();
    QVERIFY(!Ranges(doc.firstBlock()).isEmpty());
  }
};

QTEST_MAIN(ProgramHighlighterTest)
#include "program_highlighter_test.moc"
