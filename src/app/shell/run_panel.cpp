#include "shell/run_panel.h"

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

void RunPanel::ButtonsChanged(const ovel::RunButtons& buttons) {
  run_.setEnabled(buttons.run);
  pause_.setEnabled(buttons.pause);
  cont_.setEnabled(buttons.resume);
  stop_.setEnabled(buttons.stop);
}

}  // namespace ovelapp
