#include "shell/tick_source.h"

#include <algorithm>
#include <cmath>

namespace ovelapp {

TickSource::TickSource(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TickSource::Fire);
  timer_.setInterval(0);
  clock_.start();
}

void TickSource::SetSleep(int ms) {
  sleep_ = ms;
  Restart();
}

void TickSource::SetSpeed(double factor) {
  speed_ = factor > 0.0 ? factor : ovel::kMaxSpeed;
  Restart();
}

void TickSource::Restart() {
  const double rate = Calibrated() && speed_ > 0.0 ? speed_ / TickLength() : 0.0;
  pacer_.Start(Now(), rate);
  // A timer event per tick where ticks are at least a millisecond apart; faster rates run
  // several ticks per event. Unpaced: every time the event loop is idle.
  const int interval = rate > 0.0 ? std::clamp(static_cast<int>(1000.0 / rate), 1, 100) : 0;
  timer_.setInterval(interval);
}

void TickSource::SetEnabled(bool on) {
  if (on == timer_.isActive()) return;
  if (on) {
    // A pause (a drag of components) must not reach the motors as one long tick, nor the
    // pacer as a debt.
    last_ = Now();
    Restart();
    timer_.start();
  } else {
    timer_.stop();
  }
}

void TickSource::EmitTick(double delta) {
  running_ += delta;
  emit tick(delta, running_);
}

void TickSource::TickNow() {
  EmitTick(Calibrated() ? TickLength() : 0.0);
  emit ticksDone();
}

void TickSource::Fire() {
  if (held_ && held_()) {
    holding_ = true;
    if (timer_.interval() != kHoldCheckMs) timer_.setInterval(kHoldCheckMs);
    emit ticksDone();
    return;
  }
  if (holding_) {
    // As after a pause of the source: no long tick, no debt for the pacer.
    holding_ = false;
    last_ = Now();
    Restart();
  }
  const double now = Now();
  if (!Calibrated()) {
    const double delta = std::max(0.0, now - last_);
    last_ = now;
    EmitTick(delta);
    emit ticksDone();
    return;
  }
  const int64_t due = pacer_.Due(now);
  const double deadline = now + kEventBudgetSeconds;
  int64_t ran = 0;
  while (ran < due) {
    EmitTick(TickLength());
    ++ran;
    // The clock is read every few ticks only: a tick can be much cheaper than the read.
    if ((ran & 7) == 0 && Now() >= deadline) break;
    if (!timer_.isActive()) break;  // a tick stopped the source (a modal question)
  }
  pacer_.Ran(ran, now);
  last_ = now;
  emit ticksDone();
}

}  // namespace ovelapp
