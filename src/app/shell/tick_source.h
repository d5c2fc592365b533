// The tick source: a repeating timer on the GUI thread that waits the sleep length
// before each tick and hands the tick the elapsed and the running time.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace ovelapp {

class TickSource : public QObject {
  Q_OBJECT
 public:
  explicit TickSource(QObject* parent = nullptr);

  // -1 (or 0) ticks whenever the event loop is idle; 1..10 ms after calibration.
  void SetSleep(int ms);
  int sleep() const { return sleep_; }

  void SetEnabled(bool on);
  bool enabled() const { return timer_.isActive(); }

 signals:
  // deltaTime: seconds since the previous tick; newTime: seconds since start.
  void tick(double deltaTime, double newTime);

 private:
  void Fire();

  QTimer timer_;
  QElapsedTimer clock_;
  int sleep_ = -1;
  double last_ = 0.0;
  double running_ = 0.0;  // the source's own time, which stands still while disabled
};

}  // namespace ovelapp
