#include "instruments/step_trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovel {

namespace {
bool SameValue(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

uint64_t ClampIndex(int64_t i) {
  return i < 0 ? 0 : static_cast<uint64_t>(i);
}
}  // namespace

std::vector<StepPoint> VisibleSteps(const TraceRecorder& recorder, int channel, int64_t from,
                                    int64_t to) {
  const uint64_t begin = ClampIndex(from);
  const uint64_t end = std::min(ClampIndex(to), recorder.count());
  if (begin >= end) return {};

  // Where the drawn value may change: the window's first sample, every recorded change
  // inside the window, and the first sample still held (older ones were dropped and
  // read as gaps). ValueAt decides the value at each, so dropped history and
  // channels trimmed at different points come out exactly as the recorder reads them.
  std::vector<uint64_t> corners{begin};
  const uint64_t kept = recorder.firstKept();
  const auto segments = recorder.segments(channel);
  auto it =
      std::upper_bound(segments.begin(), segments.end(), begin,
                       [](uint64_t i, const TraceRecorder::Segment& s) { return i < s.start; });
  for (; it != segments.end() && it->start < end; ++it) {
    if (kept > corners.back() && kept < it->start) corners.push_back(kept);
    corners.push_back(it->start);
  }
  if (kept > corners.back() && kept < end) corners.push_back(kept);

  std::vector<StepPoint> points;
  points.reserve(corners.size() + 1);
  for (uint64_t x : corners) {
    const double y = recorder.ValueAt(channel, x);
    if (!points.empty() && SameValue(points.back().y, y)) continue;
    points.push_back({static_cast<double>(x), y});
  }
  points.push_back({static_cast<double>(end), points.back().y});
  return points;
}

}  // namespace ovel
