#include "shell/tick_source.h"

#include <algorithm>

namespace ovelapp {

TickSource::TickSource(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TickSource::Fire);
  timer_.setInterval(0);
  clock_.start();
}

void TickSource::SetSleep(int ms) {
  sleep_ = ms;
  timer_.setInterval(std::max(0, ms));
}

void TickSource::SetEnabled(bool on) {
  if (on == timer_.isActive()) return;
  if (on) {
    // A pause (a drag of components) must not reach the motors as one long tick.
    last_ = static_cast<double>(clock_.nsecsElapsed()) * 1e-9;
    timer_.start();
  } else {
    timer_.stop();
  }
}

void TickSource::Fire() {
  const double now = static_cast<double>(clock_.nsecsElapsed()) * 1e-9;
  const double delta = std::max(0.0, now - last_);
  last_ = now;
  running_ += delta;
  emit tick(delta, running_);
}

}  // namespace ovelapp
