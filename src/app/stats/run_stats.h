// The frame-rate report: from the end of the start-up calibration until the program
// quits, count the ticks and the canvas paints, and print them as one JSON line on
// standard output when it quits.
#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace ovelapp {

class TFormOvelSimu;

class RunStats : public QObject {
  Q_OBJECT
 public:
  explicit RunStats(TFormOvelSimu& window);

  // {"seconds", "sleep_ms", "ticks", "ticks_per_s", "tick_us_mean", "tick_us_max",
  //  "frames", "frames_per_s", "paint_ms_mean", "paint_ms_max", "tick_busy_percent",
  //  "paint_busy_percent"}
  QByteArray ReportJson() const;

 private:
  void Start();

  TFormOvelSimu& window_;
  QElapsedTimer since_;
};

}  // namespace ovelapp
