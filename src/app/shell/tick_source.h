// The tick source: a timer on the GUI thread that delivers ticks at the calibrated rate
// times the chosen speed, handing each tick its duration and the running time. Before the
// calibration has set a tick length it ticks whenever the event loop is idle, one tick per
// event. Afterwards a pacer decides how many ticks each timer event runs, so timer
// lateness does not lower the rate; one event never runs longer than a share of a frame,
// so input and painting keep their turn even at the fastest speed.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "sim/tick_pacer.h"

namespace ovelapp {

class TickSource : public QObject {
  Q_OBJECT
 public:
  // The longest one timer event spends ticking.
  static constexpr double kEventBudgetSeconds = 0.008;

  explicit TickSource(QObject* parent = nullptr);

  // -1 (or 0) ticks whenever the event loop is idle; 1..10 ms after calibration.
  void SetSleep(int ms);
  int sleep() const { return sleep_; }
  // A factor on the tick rate the sleep length gives; ovel::kMaxSpeed (0) for as fast as
  // the machine allows.
  void SetSpeed(double factor);
  double speed() const { return speed_; }
  // The rate asked for, ticks per second; 0 when unpaced (before calibration, or max).
  double targetRate() const { return pacer_.rate(); }

  void SetEnabled(bool on);
  bool enabled() const { return timer_.isActive(); }

  // One tick at once, outside the pace (a single step).
  void TickNow();

  // While `held` answers true no tick is delivered (a past moment is shown): the source
  // only looks again a few times a frame, costing no processor, and its time stands still
  // as while disabled. ticksDone still comes, so views follow what the hand does.
  void SetHold(std::function<bool()> held) { held_ = std::move(held); }
  bool holding() const { return holding_; }
  static constexpr int kHoldCheckMs = 30;

 signals:
  // deltaTime: seconds of simulated time the tick covers; newTime: the running time.
  void tick(double deltaTime, double newTime);
  // After every timer event's ticks (zero or more): the moment to ask for a repaint.
  void ticksDone();

 private:
  void Fire();
  void Restart();
  double Now() const { return static_cast<double>(clock_.nsecsElapsed()) * 1e-9; }
  // After calibration a tick covers the calibrated length, whatever the speed.
  bool Calibrated() const { return sleep_ > 0; }
  double TickLength() const { return sleep_ / 1000.0; }
  void EmitTick(double delta);

  QTimer timer_;
  QElapsedTimer clock_;
  ovel::TickPacer pacer_;
  int sleep_ = -1;
  double speed_ = 1.0;
  double last_ = 0.0;
  double running_ = 0.0;  // the source's own time, which stands still while disabled
  std::function<bool()> held_;
  bool holding_ = false;
};

}  // namespace ovelapp
