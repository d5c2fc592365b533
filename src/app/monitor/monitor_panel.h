// The monitor "监视": a window showing what the program holds and where it stands — the
// variables, the line it executes next, the return stack, the FOR loops, the lasting
// statement, the key shift and the microcontroller's pins. It only shows a read-out it is
// given; it changes nothing.
#pragma once

#include <QTreeWidget>
#include <QWidget>
#include <optional>

#include "basic/program_watch.h"

namespace ovelapp {

class MonitorPanel : public QWidget {
  Q_OBJECT
 public:
  explicit MonitorPanel(QWidget* parent = nullptr);

  // Shows the read-out; `breakLine` is the breakpoint the run is paused at, if any.
  void Show(const ovel::ProgramWatch& watch, std::optional<int32_t> breakLine);

  // The shown value of a row, for tests: a variable ("A"), or a section's own value.
  QString Value(const QString& row) const;
  QTreeWidget& tree() { return *tree_; }

 private:
  QTreeWidgetItem* Section(const char* title);
  void SetChildren(QTreeWidgetItem* section, const QList<QPair<QString, QString>>& rows);

  QTreeWidget* tree_ = nullptr;
  QTreeWidgetItem* line_ = nullptr;
  QTreeWidgetItem* variables_ = nullptr;
  QTreeWidgetItem* returns_ = nullptr;
  QTreeWidgetItem* loops_ = nullptr;
  QTreeWidgetItem* timed_ = nullptr;
  QTreeWidgetItem* keyShift_ = nullptr;
  QTreeWidgetItem* pins_ = nullptr;
};

}  // namespace ovelapp
