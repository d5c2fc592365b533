// The controls for watching a run, beside the run buttons: Step (also F10), the speed
// selector and the button that opens the monitor "监视". They forward to run control and
// the tick source; RunWatch keeps the program pane and the monitor up to date.
#pragma once

#include <QComboBox>
#include <QObject>
#include <QPushButton>

#include "sim/run_control.h"

namespace ovelapp {

class TickSource;
class ProgramEditor;
class MonitorPanel;
class RunWatch;

class WatchControls : public QObject {
  Q_OBJECT
 public:
  // The controls go into `toolbar` at the given left edges; the monitor is a tool window
  // of `window`, and F10 steps anywhere in it.
  struct Places {
    int step, speed, monitor;
  };
  WatchControls(QWidget& toolbar, Places places, QWidget& window, ovel::RunControl& run,
                const ovel::Simulator& sim, TickSource& ticks, ProgramEditor& editor);

  // Step: one statement now (a run that has not started starts paused).
  void Step();
  // A factor on the calibrated rate; ovel::kMaxSpeed for as fast as possible. Factors
  // that are not on the selector are added to it.
  void SetSpeed(double factor);
  void ShowMonitor();

  QPushButton& stepButton() { return *step_; }
  QComboBox& speedBox() { return *speed_; }
  QPushButton& monitorButton() { return *monitorButton_; }
  MonitorPanel& monitor() { return *monitor_; }
  RunWatch& watch() { return *watch_; }

 private:
  ovel::RunControl& run_;
  TickSource& ticks_;
  ProgramEditor& editor_;
  QPushButton* step_ = nullptr;
  QComboBox* speed_ = nullptr;
  QPushButton* monitorButton_ = nullptr;
  MonitorPanel* monitor_ = nullptr;
  RunWatch* watch_ = nullptr;
  bool placed_ = false;
};

}  // namespace ovelapp
