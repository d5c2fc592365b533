// Keeps the program pane and the monitor in step with the run, once a frame: the line the
// run executes next (a lasting statement's own line while it waits) is highlighted and
// scrolled to while paused, the monitor shows the interpreter's read-out, and the pane's
// breakpoint marks become the run's breakpoints.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "sim/run_control.h"

namespace ovelapp {

class ProgramEditor;
class MonitorPanel;

class RunWatch : public QObject {
  Q_OBJECT
 public:
  RunWatch(ovel::RunControl& run, const ovel::Simulator& sim, ProgramEditor& editor,
           MonitorPanel& monitor, QObject* parent = nullptr);

  // Shows the state now rather than at the next frame (after a step, for example).
  void Refresh();

 signals:
  void refreshed();

 private:
  void RefreshIfChanged();

  ovel::RunControl& run_;
  const ovel::Simulator& sim_;
  ProgramEditor& editor_;
  MonitorPanel& monitor_;
  QTimer frame_;
  uint64_t shownTick_ = UINT64_MAX;
  ovel::RunState shownState_ = ovel::RunState::Idle;
  bool monitorShown_ = false;
};

}  // namespace ovelapp
