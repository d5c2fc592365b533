// The part of one recorded channel that a window shows, as the corner points of a step
// line: each point's value holds from its x up to the next point's x, and the last point
// closes the line at the end of the window (or at the newest sample, whichever is first).
// A NaN value is a gap. Only value changes inside the window produce points, so the cost
// follows the window's width, never the length of the recording.
#pragma once

#include <cstdint>
#include <vector>

#include "instruments/recorders.h"

namespace ovel {

struct StepPoint {
  double x;
  double y;  // NaN for a gap
};

// The samples with index in [from, to) of `channel`; empty when none of them is recorded.
// Sample i covers x from i to i + 1, so the closing point sits at min(to, count()).
std::vector<StepPoint> VisibleSteps(const TraceRecorder& recorder, int channel, int64_t from,
                                    int64_t to);

}  // namespace ovel
