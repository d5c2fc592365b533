// The line under the canvas: at the left a one-line hint for the gesture going on; at the
// right whether the circuit or the program has unsaved changes, the run state, the ticks achieved
// per second, the canvas's zoom and the cursor's position on the canvas.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QPoint>
#include <QStatusBar>
#include <QTimer>
#include <cstdint>

#include "sim/run_control.h"
#include "stats/time_meter.h"

namespace ovelapp {

class SchematicCanvas;

class StatusLine : public QStatusBar {
  Q_OBJECT
 public:
  // Reads the run state and the tick count twice a second.
  StatusLine(const ovel::RunControl& run, const TimeMeter& ticks, QWidget* parent);

  void SetHint(const QString& hint);  // empty: no hint
  void SetZoom(double factor);        // 1.0 is 100 %
  // Whether the circuit and the program pane hold changes no file has.
  void ShowCircuitUnsaved(bool unsaved);
  void ShowProgramUnsaved(bool unsaved);
  void SetCursorPosition(QPoint canvasPos);
  void ClearCursorPosition();  // the cursor left the canvas
  // Shows the canvas's zoom, pointer position and hints from now on.
  void Follow(SchematicCanvas& canvas);
  // Reads the run state and the ticks counted since the last refresh again.
  void Refresh();

  QString hint() const { return hint_->text(); }
  QString runState() const { return state_->text(); }
  QString unsaved() const { return unsaved_->text(); }
  QString tickRate() const { return rate_->text(); }
  QString zoom() const { return zoom_->text(); }
  QString cursorPosition() const { return position_->text(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* AddSection(const QString& objectName, bool permanent);
  void ShowUnsaved();

  const ovel::RunControl& run_;
  const TimeMeter& ticks_;
  QLabel* hint_;
  QLabel* unsaved_;
  bool circuitUnsaved_ = false, programUnsaved_ = false;
  QLabel* state_;
  QLabel* rate_;
  QLabel* zoom_;
  QLabel* position_;
  QTimer refresh_;
  QElapsedTimer clock_;
  int64_t countedTicks_ = 0;
  QWidget* canvasViewport_ = nullptr;
};

}  // namespace ovelapp
