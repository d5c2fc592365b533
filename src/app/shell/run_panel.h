// Shows the run control's state: the four run buttons' enabled states and the
// message pane ("开始", PRINT lines, "结束"). The pane shows the run's latest lines only, with
// a mark where earlier ones were left out, and takes a printing program's lines once a frame.
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "sim/message_feed.h"
#include "sim/run_control.h"

namespace ovelapp {

class RunPanel : public QObject, public ovel::RunListener {
  Q_OBJECT
 public:
  RunPanel(QPushButton& run, QPushButton& pause, QPushButton& cont, QPushButton& stop,
           QPlainTextEdit& messages, const ovel::RunControl& control);

  void MessagesCleared() override;
  void MessageAdded(const std::string& line) override;
  void RunMessageAdded(ovel::RunMessage m, const std::string& line) override;
  void ButtonsChanged(const ovel::RunButtons& buttons) override;

  // Shows the run's lines as they stand now (the frame's batch, or a rewound moment's pane).
  void ShowMessages();

 private:
  QPushButton &run_, &pause_, &cont_, &stop_;
  QPlainTextEdit& messages_;
  const ovel::RunControl& control_;
  ovel::MessageFeed feed_;
  QTimer frame_;
};

}  // namespace ovelapp
