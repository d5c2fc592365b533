// Colours the program pane: line numbers, keywords, the quoted statements, numbers and
// the lines (or trailing text) that never execute.
#pragma once

#include <QSyntaxHighlighter>

namespace ovelapp {

class ProgramHighlighter : public QSyntaxHighlighter {
 public:
  // Lines longer than this (in UTF-16 units) are left plain.
  static constexpr int kLongestColouredLine = 10000;

  explicit ProgramHighlighter(QTextDocument* document);

 protected:
  void highlightBlock(const QString& text) override;
};

}  // namespace ovelapp
