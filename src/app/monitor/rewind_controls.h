// Rewind in the desktop program: while a run is paused, a timeline in a row of its own shows
// the span of history kept and the moment shown; dragging it shows that moment everywhere
// (the views follow the session). Step Back (a button beside it, and a key) goes back to the
// moment before the previous line. While a past moment is shown the ticks wait, so that
// nothing of the old future is lost until Continue or Step runs on from there.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <cstdint>

#include "shell/run_panel.h"
#include "sim/session.h"

namespace ovelapp {

class RewindControls : public QObject {
  Q_OBJECT
 public:
  // The button, the timeline and the tick go into `row`, which is shown while they are; the
  // key works anywhere in `window`. `pane` shows the message lines of the moment shown.
  RewindControls(QWidget& row, QWidget& window, ovel::Session& session, RunPanel& pane);

  static constexpr QKeyCombination kStepBackKey{Qt::CTRL | Qt::Key_F10};

  // Shows the moment just before tick `tick` of the history kept; false when it is not kept.
  bool GoTo(uint64_t tick);
  // One line back; false when nothing earlier is kept.
  bool StepBack();
  // A past moment is shown and the run does not go on: ticks must wait.
  bool HoldsTicks() const;
  // Shows or hides the timeline and follows the history (after ticks and run buttons).
  void Refresh();

  // The timeline's positions count from the history's first moment, in steps of one tick
  // or, for a span longer than the slider's int holds, of as many ticks as it takes.
  uint64_t TickAt(int position) const;
  int PositionOf(uint64_t tick) const;

  QSlider& timeline() { return *timeline_; }
  QPushButton& stepBackButton() { return *stepBack_; }
  QLabel& tickLabel() { return *label_; }

 signals:
  // The session shows another moment: every view draws it.
  void moved();

 private:
  void Moved();
  uint64_t Scale() const;

  QWidget& row_;
  QWidget& window_;
  ovel::Session& session_;
  RunPanel& pane_;
  QSlider* timeline_;
  QPushButton* stepBack_;
  QLabel* label_;
  bool updating_ = false;
};

}  // namespace ovelapp
