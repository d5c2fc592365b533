#include "shell/calibration.h"

#include <algorithm>
#include <cmath>

namespace ovelapp {

CalibrationResult CalibrationFromRate(float redrawRate) {
  CalibrationResult r;
  // No redraw in two seconds would divide by zero: keep running flat out at the
  // default motor rate rather than guess.
  if (!(redrawRate > 0.0f)) return r;
  const double sleep = std::nearbyint((1000.0 / (static_cast<double>(redrawRate) / 15.0)) / 10.0);
  r.sleepMs = static_cast<int>(std::clamp(sleep, 1.0, 10.0));
  r.motorRate = std::clamp(0.4 * static_cast<double>(redrawRate), 60.0, 300.0);
  return r;
}

void Calibration::Pass(const std::function<void()>& redraw) {
  const int64_t t0 = clock_.nsecsElapsed();
  if (redrawCount_ == 0) calibrationStart_ = t0;
  redraw();
  ++redrawCount_;
  const int64_t t1 = clock_.nsecsElapsed();
  const int64_t elapsed = t1 - calibrationStart_;
  if (elapsed <= 0) return;
  redrawRate_ =
      static_cast<float>(static_cast<double>(redrawCount_) * 1e9 / static_cast<double>(elapsed));
}

}  // namespace ovelapp
