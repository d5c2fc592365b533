#include "program/program_highlighter.h"

#include <QTextCharFormat>
#include <algorithm>
#include <vector>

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
  // No program line is anywhere near this long; a longer one (pasted text, a file that is
  // no program) is shown plain, so that no block costs the window more than a moment.
  if (text.size() > kLongestColouredLine) return;
  // The spans count UTF-8 bytes; the block counts UTF-16 units (remarks may be Chinese).
  // One pass maps every byte offset to its unit offset.
  const QByteArray bytes = text.toUtf8();
  std::vector<int> unitAt(static_cast<size_t>(bytes.size()) + 1, 0);
  int unit = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    unitAt[static_cast<size_t>(i)] = unit;
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) != 0x80) unit += b >= 0xF0 ? 2 : 1;  // a lead byte: one or two units
  }
  unitAt.back() = unit;
  // A span that ends inside a character ends after it.
  auto at = [&](size_t byte) {
    size_t b = std::min(byte, unitAt.size() - 1);
    while (b < static_cast<size_t>(bytes.size()) &&
           (static_cast<unsigned char>(bytes[static_cast<qsizetype>(b)]) & 0xC0) == 0x80)
      ++b;
    return unitAt[b];
  };
  for (const ovel::SyntaxSpan& s : ovel::ProgramLineSyntax(bytes.toStdString())) {
    const int start = at(s.start);
    setFormat(start, at(s.start + s.length) - start, Format(s.role));
  }
}

}  // namespace ovelapp
