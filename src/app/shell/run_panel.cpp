#include "shell/run_panel.h"

#include <QScrollBar>

#include "shell/texts.h"

namespace ovelapp {
namespace {
// About one frame: lines printed in between are laid out together.
constexpr int kFrameMs = 16;

// "开始" and "结束" in the interface's language; a PRINT line as it stands.
QString Shown(std::string_view line) {
  if (line == ovel::RunMessageText(ovel::RunMessage::Started))
    return Tr(QT_TRANSLATE_NOOP("ovelapp", "开始"));
  if (line == ovel::RunMessageText(ovel::RunMessage::Ended))
    return Tr(QT_TRANSLATE_NOOP("ovelapp", "结束"));
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}
}  // namespace

RunPanel::RunPanel(QPushButton& run, QPushButton& pause, QPushButton& cont, QPushButton& stop,
                   QPlainTextEdit& messages, const ovel::RunControl& control)
    : run_(run), pause_(pause), cont_(cont), stop_(stop), messages_(messages), control_(control) {
  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMs);
  connect(&frame_, &QTimer::timeout, this, &RunPanel::ShowMessages);
}

void RunPanel::MessagesCleared() {
  ShowMessages();
}

void RunPanel::MessageAdded(const std::string&) {
  if (!frame_.isActive()) frame_.start();
}

void RunPanel::RunMessageAdded(ovel::RunMessage, const std::string&) {
  // The start and the end of a run show at once, with the lines before them.
  ShowMessages();
}

void RunPanel::ShowMessages() {
  frame_.stop();
  const ovel::MessageFeed::Update u = feed_.Take(control_);
  if (u.empty()) return;
  if (u.rebuild) messages_.clear();
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(u.lines.size()) + 1);
  if (u.rebuild && u.dropped > 0)
    lines << Tr(QT_TRANSLATE_NOOP("ovelapp", "……（前面 %1 行未显示）")).arg(u.dropped);
  for (std::string_view line : u.lines) lines << Shown(line);
  if (lines.isEmpty()) return;
  // One edit for the whole batch, then the pane follows its end.
  messages_.appendPlainText(lines.join(QLatin1Char('\n')));
  messages_.verticalScrollBar()->setValue(messages_.verticalScrollBar()->maximum());
}

void RunPanel::ButtonsChanged(const ovel::RunButtons& buttons) {
  run_.setEnabled(buttons.run);
  pause_.setEnabled(buttons.pause);
  cont_.setEnabled(buttons.resume);
  stop_.setEnabled(buttons.stop);
}

}  // namespace ovelapp
