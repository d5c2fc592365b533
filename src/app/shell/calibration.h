// The start-up calibration: during the first two seconds every tick only redraws
// the canvas off-screen; the redraw rate then sets the tick source's sleep length
// and the motors' turning rate.
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <functional>

namespace ovelapp {

struct CalibrationResult {
  int sleepMs = -1;          // -1: no sleep between ticks
  double motorRate = 200.0;  // degrees per second at full speed
};

// round(1500 / rate) limited to 1..10 ms (halves to even), and 0.4 * rate limited to
// 60..300. A rate of 0 (no redraw happened) keeps the start values.
CalibrationResult CalibrationFromRate(float redrawRate);

class Calibration {
 public:
  Calibration() { clock_.start(); }

  // One calibration pass: time one redraw and update the measured rate.
  void Pass(const std::function<void()>& redraw);

  int32_t redrawCount() const { return redrawCount_; }
  float redrawRate() const { return redrawRate_; }

 private:
  QElapsedTimer clock_;  // the performance counter, in nanoseconds
  int32_t redrawCount_ = 0;
  int64_t calibrationStart_ = 0;
  float redrawRate_ = 0.0f;
};

}  // namespace ovelapp
