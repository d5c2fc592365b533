/*
 * Shows the program text with a margin widget beside it, and keeps breakpoint marks as user data
 * on the text blocks. A margin click or F9 ends in the same toggle, which repaints the margin and
 * signals that the marks changed; the listener can then collect the program line numbers. Editor
 * lines here are 0-based block numbers, distinct from the numbers written in the program text. The
 * current line is one shared value that drives both the full-width highlight and the darker number
 * in the margin.
 */
#include "program/program_editor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include "basic/line_table.h"
#include "program/program_highlighter.h"

namespace ovelapp {

// The margin left of the text: line numbers and breakpoint marks; it forwards its painting
// and clicks to the editor, which knows the blocks.
class ProgramMargin : public QWidget {
 public:
  explicit ProgramMargin(ProgramEditor& editor) : QWidget(&editor), editor_(editor) {
    setObjectName(QStringLiteral("ProgramMargin"));
    setCursor(Qt::PointingHandCursor);
  }
  QSize sizeHint() const override { return {editor_.marginWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* e) override { editor_.PaintMargin(e); }
  void mousePressEvent(QMouseEvent* e) override {
    // Only the height matters. The margin and the viewport share their top edge, so y can be
    // compared with block positions directly.
    if (e->button() == Qt::LeftButton) editor_.MarginPressed(e->position().toPoint().y());
  }

 private:
  ProgramEditor& editor_;
};

namespace {

// The mark rides on its block, so it moves with the line when lines above are edited.
class BreakMark : public QTextBlockUserData {};

// An unmarked block and an invalid one both have null user data, which the cast turns into false.
// A block holds one user data object, so storing another kind there would drop the mark.
bool Marked(const QTextBlock& block) {
  return dynamic_cast<BreakMark*>(block.userData()) != nullptr;
}

}  // namespace

ProgramEditor::ProgramEditor(QWidget* parent) : QPlainTextEdit(parent) {
  margin_ = new ProgramMargin(*this);
  highlighter_ = new ProgramHighlighter(document());
  connect(this, &QPlainTextEdit::blockCountChanged, this, &ProgramEditor::UpdateMarginWidth);
  // A nonzero dy means the text scrolled, and the margin's pixels move along; otherwise the same
  // vertical band of the margin is repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy)
      margin_->scroll(0, dy);
    else
      margin_->update(0, rect.y(), margin_->width(), rect.height());
  });
  UpdateMarginWidth();
}

// The digits follow the block count: 120 is divided to 12 and then 1, giving three digits. An
// empty document still gets one.
int ProgramEditor::marginWidth() const {
  int digits = 1;
  for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
  // Room for the breakpoint mark, then the digits.
  return 6 + fontMetrics().height() + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

// The new viewport margin resizes the viewport, and that reaches resizeEvent, where the margin
// widget takes the same width.
void ProgramEditor::UpdateMarginWidth() {
  setViewportMargins(marginWidth(), 0, 0, 0);
}

void ProgramEditor::resizeEvent(QResizeEvent* e) {
  QPlainTextEdit::resizeEvent(e);
  const QRect r = contentsRect();
  margin_->setGeometry(r.left(), r.top(), marginWidth(), r.height());
}

void ProgramEditor::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier) {
    ToggleBreakpoint(textCursor().blockNumber());
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

// Walks down from the first visible block, adding up rounded heights in viewport coordinates, and
// stops below the area to repaint. MarginPressed repeats the same walk, so a click hits the line
// drawn there; change both together.
void ProgramEditor::PaintMargin(QPaintEvent* e) {
  QPainter p(margin_);
  p.fillRect(e->rect(), palette().color(QPalette::Window));
  const int mark = fontMetrics().height();
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= e->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= e->rect().top()) {
      if (Marked(block)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        // Centred in the block's height: with height and mark both 16, the disc is 12 across and
        // starts 2 below the top.
        p.drawEllipse(QRectF(3, top + (height - mark + 4) / 2.0, mark - 4, mark - 4));
      }
      p.setPen(block.blockNumber() == currentLine_ ? palette().color(QPalette::Text)
                                                   : palette().color(QPalette::PlaceholderText));
      p.drawText(QRect(0, top, margin_->width() - 3, height), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(block.blockNumber() + 1));
    }
    top += height;
    block = block.next();
  }
}

void ProgramEditor::MarginPressed(int y) {
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid()) {
    const int height = qRound(blockBoundingRect(block).height());
    // The lower edge is excluded, so neighbouring blocks never both match. A press below the last
    // block falls through and does nothing.
    if (y >= top && y < top + height) {
      ToggleBreakpoint(block.blockNumber());
      return;
    }
    top += height;
    block = block.next();
  }
}

void ProgramEditor::ToggleBreakpoint(int editorLine) {
  QTextBlock block = document()->findBlockByNumber(editorLine);
  if (!block.isValid()) return;
  // The block owns its user data and deletes the old mark when it is replaced, by null as well.
  block.setUserData(Marked(block) ? nullptr : new BreakMark);
  margin_->update();
  emit breakpointsChanged();
}

bool ProgramEditor::HasBreakpoint(int editorLine) const {
  return Marked(document()->findBlockByNumber(editorLine));
}

// Reads the numbers from the text as it is now. A marked line that yields no program line is left
// out, though its mark stays.
std::vector<int32_t> ProgramEditor::BreakpointLines() const {
  std::vector<int32_t> lines;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
    if (Marked(b))
      if (const auto line = ovel::CheckLine(b.text().toStdString())) lines.push_back(line->number);
  return lines;
}

void ProgramEditor::SetCurrentLine(int editorLine, bool reveal) {
  if (editorLine != currentLine_) {
    currentLine_ = editorLine;
    UpdateSelections();
    margin_->update();
  }
  // Reached even when the line has not changed, so a pause on the line already highlighted can
  // still scroll to it.
  if (!reveal || editorLine < 0) return;
  // Scroll only when the line is out of view; the user's cursor stays where it is.
  const QTextBlock block = document()->findBlockByNumber(editorLine);
  const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
  if (r.top() < 0 || r.bottom() > viewport()->height())
    verticalScrollBar()->setValue(std::max(0, editorLine - 3));
}

// The new list replaces the old one, so an empty list clears the highlight, as for -1 or a line
// past the end.
void ProgramEditor::UpdateSelections() {
  QList<QTextEdit::ExtraSelection> selections;
  const QTextBlock block = document()->findBlockByNumber(currentLine_);
  if (currentLine_ >= 0 && block.isValid()) {
    QTextEdit::ExtraSelection s;
    s.format.setBackground(QColor(0xff, 0xf0, 0x80));
    // Colours the whole row although the cursor selects no text.
    s.format.setProperty(QTextFormat::FullWidthSelection, true);
    s.cursor = QTextCursor(block);
    selections.push_back(s);
  }
  setExtraSelections(selections);
}

}  // namespace ovelapp
