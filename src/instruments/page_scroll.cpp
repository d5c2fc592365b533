/*
 * Turns a recorder's page and sample count into scroll bar numbers, and a bar value back into a
 * page of the same width.
 */
#include "instruments/page_scroll.h"

#include <algorithm>
#include <cstdint>

namespace ovel {

namespace {
// Half of int's range, so that value + page width never overflows either.
constexpr int64_t kLimit = INT32_MAX / 2;
constexpr int64_t kGridStep = 10;

int ToBar(int64_t v) {
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}
}  // namespace

PageScroll PageScrollFor(const TraceRecorder& recorder) {
  const TraceRecorder::Page page = recorder.page();
  const int64_t width = page.max - page.min;
  const uint64_t count = std::min<uint64_t>(recorder.count(), static_cast<uint64_t>(kLimit));
  // Integer division rounds down to a page start: with a page width of 100, 250 samples give 200,
  // and 300 samples give 300, the page still empty.
  const int64_t nextPage =
      static_cast<int64_t>(count) / TraceRecorder::kPageWidth * TraceRecorder::kPageWidth;

  PageScroll s;
  s.minimum = ToBar(std::min<int64_t>(0, page.min));
  s.maximum = ToBar(std::max(nextPage, page.min));
  s.value = ToBar(page.min);
  s.pageStep = ToBar(width);
  s.singleStep = ToBar(std::min(kGridStep, width));
  // A bar whose ends coincide has nowhere to go, so it is off then too.
  s.enabled = !recorder.Sampling() && s.maximum > s.minimum;
  return s;
}

TraceRecorder::Page PageAt(const TraceRecorder& recorder, int value) {
  const TraceRecorder::Page page = recorder.page();
  return {value, value + (page.max - page.min)};
}

}  // namespace ovel
