// Reading back what a chart draws, for comparing it with the recorder.
#pragma once

#include <qcustomplot.h>

#include <QImage>
#include <QRect>
#include <cmath>
#include <cstdint>
#include <limits>

#include "instruments/recorders.h"

namespace ovel::testing {

// The height of a step line (QCPGraph::lsStepLeft) at x: the value of the last point at
// or before x, held until the next point. NaN where nothing is drawn: a gap, before the
// first point or from the closing (last) point on.
inline double StepLineAt(const QCPGraph& graph, double x) {
  const auto& data = *graph.data();
  if (data.isEmpty() || x >= (data.constEnd() - 1)->key) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  auto it = data.findEnd(x, false);  // the first point after x
  if (it == data.constBegin()) return std::numeric_limits<double>::quiet_NaN();
  return (it - 1)->value;
}

inline bool SameValue(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// The first sample in [from, to) where the line of `lane` differs from the recorder's
// channel, or -1 when every sample matches. Sample i is read in the middle of its step.
inline int64_t FirstMismatch(const QCPGraph& graph, const TraceRecorder& recorder, int channel,
                             int64_t from, int64_t to) {
  for (int64_t i = from; i < to; ++i) {
    const double expected = recorder.ValueAt(channel, static_cast<uint64_t>(i));
    if (!SameValue(StepLineAt(graph, static_cast<double>(i) + 0.5), expected)) return i;
  }
  return -1;
}

// Pixels of exactly this colour inside a rectangle of an image.
inline int CountColour(const QImage& image, const QRect& area, QRgb colour) {
  int n = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
  return n;
}

}  // namespace ovel::testing
