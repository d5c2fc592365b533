/*
 * Passes the run control's notifications on to four buttons and a message pane. The panel holds
 * plain references and owns none of these widgets, so they must outlive it.
 */
#include "shell/run_panel.h"

#include "shell/texts.h"

namespace ovelapp {

RunPanel::RunPanel(QPushButton& run, QPushButton& pause, QPushButton& cont, QPushButton& stop,
                   QPlainTextEdit& messages)
    : run_(run), pause_(pause), cont_(cont), stop_(stop), messages_(messages) {}

void RunPanel::MessagesCleared() {
  messages_.clear();
}

void RunPanel::MessageAdded(const std::string& line) {
  messages_.appendPlainText(QString::fromStdString(line));
}

// The ready-made line is ignored in favour of a translated text; a message other than Started
// shows the end text.
void RunPanel::RunMessageAdded(ovel::RunMessage m, const std::string&) {
  messages_.appendPlainText(m == ovel::RunMessage::Started
                                ? Tr(QT_TRANSLATE_NOOP("ovelapp", "开始"))
                                : Tr(QT_TRANSLATE_NOOP("ovelapp", "结束")));
}

void RunPanel::ButtonsChanged(const ovel::RunButtons& buttons) {
  run_.setEnabled(buttons.run);
  pause_.setEnabled(buttons.pause);
  cont_.setEnabled(buttons.resume);
  stop_.setEnabled(buttons.stop);
}

}  // namespace ovelapp
