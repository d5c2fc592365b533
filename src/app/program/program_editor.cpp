/*
 * Shows the program text with a painted strip at its left, and lays coloured selections over the
 * text. The strip keeps no line data of its own: painting, clicks and tooltips go back to the
 * editor, which finds the block for a y position. Breakpoints live on the text blocks themselves,
 * while the current line and the skipped lines are plain numbers held by the editor. An edit
 * restarts a timer whose end rebuilds the skipped list; that and a new current line both rebuild
 * the selections and repaint the strip.
 */
#include "program/program_editor.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

#include "basic/line_table.h"
#include "l10n/language.h"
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
    if (e->button() == Qt::LeftButton) editor_.MarginPressed(e->position().toPoint().y());
  }
  // The strip and the viewport start at the same height, so a y in the strip can be looked up
  // among the blocks without conversion.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) {
      const auto* help = static_cast<QHelpEvent*>(e);
      editor_.ShowSkipReason(editor_.EditorLineAt(help->pos().y()), help->globalPos(), this);
      return true;
    }
    return QWidget::event(e);
  }

 private:
  ProgramEditor& editor_;
};

namespace {

// The mark rides on its block, so it moves with the line when lines above are edited.
class BreakMark : public QTextBlockUserData {};

// False for a block without user data and for an invalid block, so callers need not test the block
// first.
bool Marked(const QTextBlock& block) {
  return dynamic_cast<BreakMark*>(block.userData()) != nullptr;
}

}  // namespace

// The margin is created before anything that can lay out the editor, because resizeEvent uses
// margin_ without a null check.
ProgramEditor::ProgramEditor(QWidget* parent) : QPlainTextEdit(parent) {
  margin_ = new ProgramMargin(*this);
  highlighter_ = new ProgramHighlighter(document());
  connect(this, &QPlainTextEdit::blockCountChanged, this, &ProgramEditor::UpdateMarginWidth);
  // A non-zero dy means the text was scrolled, so the strip's pixels are moved along with it;
  // otherwise just the rows that changed are repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy)
      margin_->scroll(0, dy);
    else
      margin_->update(0, rect.y(), margin_->width(), rect.height());
  });
  UpdateMarginWidth();
  // What the board will skip is found again a moment after the text changes, not on every
  // key, so that typing in a long program stays smooth.
  skipTimer_.setSingleShot(true);
  skipTimer_.setInterval(150);
  connect(&skipTimer_, &QTimer::timeout, this, &ProgramEditor::RefreshSkippedLines);
  // Starting a running timer begins its wait again: edits at 0, 100 and 200 ms lead to one search,
  // at 350 ms.
  connect(document(), &QTextDocument::contentsChanged, this, [this] { skipTimer_.start(); });
}

// Stopping the timer first keeps a direct call from being followed by a second search of the same
// text.
void ProgramEditor::RefreshSkippedLines() {
  skipTimer_.stop();
  skipped_ = ovel::FindSkippedLines(toPlainText().toStdString());
  UpdateSelections();
  margin_->update();
}

std::vector<int> ProgramEditor::SkippedLines() const {
  std::vector<int> lines;
  for (const ovel::SkippedLine& s : skipped_) lines.push_back(static_cast<int>(s.line) - 1);
  return lines;
}

// Empty for a line that is not skipped, which ShowSkipReason relies on to hide the tooltip.
QString ProgramEditor::SkipReason(int editorLine) const {
  const auto found = std::find_if(
      skipped_.begin(), skipped_.end(),
      [&](const ovel::SkippedLine& s) { return static_cast<int>(s.line) == editorLine + 1; });
  if (found == skipped_.end()) return {};
  const ovel::SkipReasonTexts& t = ovel::SkipReasonText(found->reason);
  const std::string_view text =
      ovel::l10n::InstalledLanguage() == ovel::l10n::Language::English ? t.english : t.chinese;
  // The size is passed along because a string_view need not end in a zero byte.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ProgramEditor::ShowSkipReason(int editorLine, const QPoint& globalPos, QWidget* over) {
  const QString reason = editorLine >= 0 ? SkipReason(editorLine) : QString();
  // An empty text hides a tooltip shown before at once.
  QToolTip::showText(globalPos, reason, over);
}

bool ProgramEditor::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(e);
    // cursorForPosition picks the nearest block, so pointing below the text asks about the last
    // line; in the margin the same spot gives -1.
    ShowSkipReason(cursorForPosition(help->pos()).blockNumber(), help->globalPos(), viewport());
    return true;
  }
  // Everything else has to reach the base class, which passes the viewport's paint, mouse and
  // resize events to their handlers.
  return QPlainTextEdit::viewportEvent(e);
}

// Counts the digits of the last line number: 250 blocks go 250, 25, 2 and give three digits, so
// the width changes at 10, 100 and so on.
int ProgramEditor::marginWidth() const {
  int digits = 1;
  for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
  // Room for the breakpoint mark, then the digits.
  return 6 + fontMetrics().height() + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

// This only reserves the room; the viewport's resize then leads to resizeEvent, which fits the
// margin widget into it.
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

// Walks down from the first visible block and stops below the area to be painted, so the cost does
// not grow with the lines outside the view.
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
        // With a font height and row height of 16 the mark is 12 wide, from x = 3 to 15, and 2
        // below the row's top; the digits begin at 19.
        p.drawEllipse(QRectF(3, top + (height - mark + 4) / 2.0, mark - 4, mark - 4));
      }
      const bool skipped = std::any_of(skipped_.begin(), skipped_.end(), [&](const auto& s) {
        return static_cast<int>(s.line) == block.blockNumber() + 1;
      });
      // Being skipped wins over being the current line, so a line that is both keeps the warning
      // colour.
      p.setPen(skipped                               ? QColor(0xd0, 0x50, 0x00)
               : block.blockNumber() == currentLine_ ? palette().color(QPalette::Text)
                                                     : palette().color(QPalette::PlaceholderText));
      p.drawText(QRect(0, top, margin_->width() - 3, height), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(block.blockNumber() + 1));
    }
    top += height;
    block = block.next();
  }
}

int ProgramEditor::EditorLineAt(int y) const {
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid()) {
    const int height = qRound(blockBoundingRect(block).height());
    // The lower edge is excluded, so a y on the border of two rows belongs to the lower one alone.
    if (y >= top && y < top + height) return block.blockNumber();
    top += height;
    block = block.next();
  }
  return -1;
}

void ProgramEditor::MarginPressed(int y) {
  const int line = EditorLineAt(y);
  if (line >= 0) ToggleBreakpoint(line);
}

void ProgramEditor::ToggleBreakpoint(int editorLine) {
  QTextBlock block = document()->findBlockByNumber(editorLine);
  if (!block.isValid()) return;
  // The block owns its user data: setting a new value, or null, deletes the old mark.
  block.setUserData(Marked(block) ? nullptr : new BreakMark);
  margin_->update();
  // Marking leaves the text as it is, so listeners to textChanged would not hear of it without
  // this signal.
  emit breakpointsChanged();
}

bool ProgramEditor::HasBreakpoint(int editorLine) const {
  return Marked(document()->findBlockByNumber(editorLine));
}

std::vector<int32_t> ProgramEditor::BreakpointLines() const {
  std::vector<int32_t> lines;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
    if (Marked(b))
      if (const auto line = ovel::CheckLine(b.text().toStdString())) lines.push_back(line->number);
  return lines;
}

void ProgramEditor::SetCurrentLine(int editorLine, bool reveal) {
  // Callers may pass the same line over and over; the selections are rebuilt only when it differs.
  if (editorLine != currentLine_) {
    currentLine_ = editorLine;
    UpdateSelections();
    margin_->update();
  }
  if (!reveal || editorLine < 0) return;
  // Scroll only when the line is out of view; the user's cursor stays where it is.
  const QTextBlock block = document()->findBlockByNumber(editorLine);
  const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
  if (r.top() < 0 || r.bottom() > viewport()->height())
    verticalScrollBar()->setValue(std::max(0, editorLine - 3));
}

// setExtraSelections replaces the whole list, so the current line and the skipped lines must be
// built together here; setting one kind alone would remove the other.
void ProgramEditor::UpdateSelections() {
  QList<QTextEdit::ExtraSelection> selections;
  const QTextBlock block = document()->findBlockByNumber(currentLine_);
  if (currentLine_ >= 0 && block.isValid()) {
    QTextEdit::ExtraSelection s;
    s.format.setBackground(QColor(0xff, 0xf0, 0x80));
    // Colours the row across the full width although the cursor selects no text.
    s.format.setProperty(QTextFormat::FullWidthSelection, true);
    s.cursor = QTextCursor(block);
    selections.push_back(s);
  }
  // The lines the board will skip: a wavy underline under their text.
  for (const ovel::SkippedLine& skipped : skipped_) {
    const QTextBlock b = document()->findBlockByNumber(static_cast<int>(skipped.line) - 1);
    // The skipped list may be older than the text until the timer fires, so its numbers can lie
    // past the last block.
    if (!b.isValid()) continue;
    QTextEdit::ExtraSelection s;
    s.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    s.format.setUnderlineColor(QColor(0xd0, 0x50, 0x00));
    s.cursor = QTextCursor(b);
    // KeepAnchor makes the cursor select the line's text; without a selection there would be
    // nothing to underline.
    s.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    selections.push_back(s);
  }
  setExtraSelections(selections);
}

}  // namespace ovelapp
