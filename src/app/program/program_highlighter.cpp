/*
 * Colours one text block at a time: the line is split into syntax spans, whose byte offsets are
 * converted to character positions before a format is set by role. No state passes between blocks,
 * so a line's colours depend on its own text alone.
 */
#include "program/program_highlighter.h"

#include <QTextCharFormat>

#include "basic/program_syntax.h"

namespace ovelapp {
namespace {

QTextCharFormat Format(ovel::SyntaxRole role) {
  QTextCharFormat f;
  switch (role) {
    case ovel::SyntaxRole::LineNumber:
      f.setForeground(QColor(0x80, 0x80, 0x00));
      break;
    case ovel::SyntaxRole::Keyword:
      f.setForeground(QColor(0x00, 0x00, 0xc0));
      f.setFontWeight(QFont::Bold);
      break;
    case ovel::SyntaxRole::String:
      f.setForeground(QColor(0x80, 0x00, 0x80));
      break;
    case ovel::SyntaxRole::Number:
      f.setForeground(QColor(0xc0, 0x40, 0x00));
      break;
    case ovel::SyntaxRole::Comment:
      f.setForeground(QColor(0x00, 0x80, 0x00));
      f.setFontItalic(true);
      break;
  }
  return f;
}

}  // namespace

ProgramHighlighter::ProgramHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void ProgramHighlighter::highlightBlock(const QString& text) {
  // The spans count UTF-8 bytes; the block counts UTF-16 units (remarks may be Chinese).
  const QByteArray bytes = text.toUtf8();
  // Decodes the bytes before the offset and counts the resulting units: after one Chinese
  // character of three bytes, byte 3 becomes position 1.
  auto at = [&bytes](size_t byte) {
    return static_cast<int>(
        QString::fromUtf8(bytes.constData(), static_cast<qsizetype>(byte)).size());
  };
  for (const ovel::SyntaxSpan& s : ovel::ProgramLineSyntax(bytes.toStdString())) {
    const int start = at(s.start);
    // Both ends are converted, since a byte length is no character count: six bytes may be two
    // characters.
    setFormat(start, at(s.start + s.length) - start, Format(s.role));
  }
}

}  // namespace ovelapp
