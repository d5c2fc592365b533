/*
 * Ties two meters, the window's for ticks and the canvas's for paints, to one clock so that their
 * counts can become rates. Start zeroes both meters and then starts the clock, so all three cover
 * the same span; ReportJson only reads them, and the line printed at quit is its result.
 */
#include "stats/run_stats.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "schematic/canvas.h"
#include "shell/main_window.h"

namespace ovelapp {

RunStats::RunStats(TFormOvelSimu& window) : QObject(&window), window_(window) {
  // The calibration's off-screen redraws are not frames of the running circuit.
  connect(&window, &TFormOvelSimu::calibrationFinished, this, &RunStats::Start);
  // Passing this as the context ends the connection with the object, so the lambda cannot run on a
  // destroyed report.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    const QByteArray line = ReportJson();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  });
}

void RunStats::Start() {
  window_.tickMeter().Reset();
  window_.canvas().paintMeter().Reset();
  since_.start();
}

QByteArray RunStats::ReportJson() const {
  const TimeMeter& ticks = window_.tickMeter();
  const TimeMeter& paints = window_.canvas().paintMeter();
  // The clock is invalid until Start has run; seconds is then 0, and perSecond returns 0 rather
  // than dividing by it.
  const double seconds = since_.isValid() ? static_cast<double>(since_.nsecsElapsed()) * 1e-9 : 0.0;
  auto perSecond = [seconds](int64_t n) {
    return seconds > 0.0 ? static_cast<double>(n) / seconds : 0.0;
  };
  QJsonObject o;
  o[QStringLiteral("seconds")] = seconds;
  o[QStringLiteral("sleep_ms")] = window_.tickSource().sleep();
  // 0 for "max": no rate is asked for.
  o[QStringLiteral("speed")] = window_.tickSource().speed();
  o[QStringLiteral("target_ticks_per_s")] = window_.tickSource().targetRate();
  o[QStringLiteral("ticks")] = static_cast<qint64>(ticks.count());
  o[QStringLiteral("ticks_per_s")] = perSecond(ticks.count());
  o[QStringLiteral("tick_us_mean")] = ticks.meanNs() * 1e-3;
  o[QStringLiteral("tick_us_max")] = static_cast<double>(ticks.maxNs()) * 1e-3;
  o[QStringLiteral("frames")] = static_cast<qint64>(paints.count());
  o[QStringLiteral("frames_per_s")] = perSecond(paints.count());
  o[QStringLiteral("paint_ms_mean")] = paints.meanNs() * 1e-6;
  o[QStringLiteral("paint_ms_max")] = static_cast<double>(paints.maxNs()) * 1e-6;
  // How much of the user-interface thread's time went into ticks and into painting.
  o[QStringLiteral("tick_busy_percent")] = perSecond(ticks.totalNs()) * 1e-7;
  // Busy nanoseconds per second, divided by 1e9 and times 100, is a factor of 1e-7: 250,000,000 ns
  // of painting per second gives 25 percent.
  o[QStringLiteral("paint_busy_percent")] = perSecond(paints.totalNs()) * 1e-7;
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace ovelapp
