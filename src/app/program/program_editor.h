// The program pane: the program text with its line numbers in a margin, coloured, with
// breakpoint marks (a click in the margin or F9 sets and clears one) and the highlight of
// the line the run executes next.
#pragma once

#include <QPlainTextEdit>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "basic/skipped_lines.h"

namespace ovelapp {

class ProgramHighlighter;

class ProgramEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ProgramEditor(QWidget* parent = nullptr);

  // Sets or clears the breakpoint mark on an editor line (0-based).
  void ToggleBreakpoint(int editorLine);
  bool HasBreakpoint(int editorLine) const;
  // The program line numbers of the marked lines that are program lines.
  std::vector<int32_t> BreakpointLines() const;

  // Highlights the editor line the run executes next; -1 clears the highlight. With
  // `reveal` the line is scrolled into view (the run is paused there).
  void SetCurrentLine(int editorLine, bool reveal);
  int currentLine() const { return currentLine_; }

  // The editor lines (0-based) the board will skip, each with its reason in the interface's
  // language; they are marked in the text and the margin, the reason in a tooltip. They
  // follow the text a moment after it changes (at once after RefreshSkippedLines).
  std::vector<int> SkippedLines() const;
  QString SkipReason(int editorLine) const;
  void RefreshSkippedLines();

  int marginWidth() const;
  // The margin widget, for tests that click it.
  QWidget* margin() const { return margin_; }

 signals:
  void breakpointsChanged();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  friend class ProgramMargin;
  void PaintMargin(QPaintEvent* e);
  void MarginPressed(int y);
  void UpdateMarginWidth();
  void UpdateSelections();
  void ShowSkipReason(int editorLine, const QPoint& globalPos, QWidget* over);
  int EditorLineAt(int y) const;

  QWidget* margin_ = nullptr;
  ProgramHighlighter* highlighter_ = nullptr;
  int currentLine_ = -1;
  std::vector<ovel::SkippedLine> skipped_;  // editor lines counted from 1
  QTimer skipTimer_;
};

}  // namespace ovelapp
