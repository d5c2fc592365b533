// Shows the run control's state: the four run buttons' enabled states and the
// message pane ("开始", PRINT lines, "结束").
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>

#include "sim/run_control.h"

namespace ovelapp {

class RunPanel : public ovel::RunListener {
 public:
  RunPanel(QPushButton& run, QPushButton& pause, QPushButton& cont, QPushButton& stop,
           QPlainTextEdit& messages);

  void MessagesCleared() override;
  void MessageAdded(const std::string& line) override;
  // "开始" and "结束" in the interface's language.
  void RunMessageAdded(ovel::RunMessage m, const std::string& line) override;
  void ButtonsChanged(const ovel::RunButtons& buttons) override;

 private:
  QPushButton &run_, &pause_, &cont_, &stop_;
  QPlainTextEdit& messages_;
};

}  // namespace ovelapp
