// The controls for watching a run, beside the run buttons: Step (also F10; Shift+F10 for
// one tick), the speed selector and the button that opens the monitor "监视". They forward
// to run control and the tick source; RunWatch keeps the program pane and the monitor up to
// date.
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
  // of `window`, and the step keys work anywhere in it.
  struct Places {
    int step, speed, monitor;
  };
  WatchControls(QWidget& toolbar, Places places, QWidget& window, ovel::RunControl& run,
                const ovel::Simulator& sim, TickSource& ticks, ProgramEditor& editor);

  static constexpr QKeyCombination kLineStepKey{Qt::Key_F10};
  static constexpr QKeyCombination kTickStepKey{Qt::SHIFT | Qt::Key_F10};

  // Step (the button, F10): one program line; a lasting statement such as WAIT 200 runs to
  // its end at the chosen speed. A run that has not started starts paused.
  void Step();
  // One tick (Shift+F10): one statement, or one tick of a lasting one.
  void StepTick();
  // A factor on the calibrated rate; ovel::kMaxSpeed for as fast as possible. Factors
  // that are not on the selector are added to it.
  void SetSpeed(double factor);
  void ShowMonitor();

  QPushButton& stepButton() { return *step_; }
  QComboBox& speedBox() { return *speed_; }
  QPushButton& monitorButton() { return *monitorButton_; }
  MonitorPanel& monitor() { return *monitor_; }
  // Where the monitor was last time; it then opens there instead of beside the window.
  void PlaceMonitor(const QRect& geometry);
  bool monitorPlaced() const { return placed_; }
  RunWatch& watch() { return *watch_; }

 private:
  void Request(ovel::RunRefusal (ovel::RunControl::*step)(std::string_view));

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
