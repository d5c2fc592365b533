/*
 * Records sampled signals as run-length step traces, together with the window state that belongs
 * to them. Append turns each channel's signal into a value or a gap and hands it to Push, which
 * stores a segment only on a change and calls Trim when the channel is full; ValueAt searches
 * those segments. The channels share count_ and firstKept_, so an index means the same tick in
 * each of them. Pollers compare counters instead of data: version_ for anything to redraw,
 * controls_ for button and page changes.
 */
#include "modules/trace_recorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ovel {

namespace {
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
constexpr size_t kFirstChunk = 1024;  // segments reserved when a channel first records

// NaN never equals itself, so without the second test each tick of a gap would start a new
// segment.
bool SameValue(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}
}  // namespace

TraceRecorder::TraceRecorder(int channels, size_t maxSegments)
    : traces_(static_cast<size_t>(std::max(channels, 1))),
      maxSegments_(std::max<size_t>(maxSegments, 4)) {}

bool TraceRecorder::Run() {
  if (!RunEnabled()) return false;
  state_ = State::Sampling;
  // Integer division finds the page that holds the next index: with count_ at 250 the page becomes
  // 200 to 300.
  const int64_t first = static_cast<int64_t>(count_ / kPageWidth) * kPageWidth;
  page_ = {first, first + kPageWidth};
  ++version_;
  ++controls_;
  return true;
}

bool TraceRecorder::Stop() {
  if (!StopEnabled()) return false;
  state_ = State::Stopped;
  ++version_;
  ++controls_;
  return true;
}

bool TraceRecorder::Clear() {
  if (!ClearEnabled()) return false;
  for (Trace& t : traces_) {
    t.segments.clear();
    t.segments.shrink_to_fit();  // a long recording gives its memory back
  }
  count_ = 0;
  firstKept_ = 0;
  ++generation_;
  page_ = {0, kPageWidth};
  ++version_;
  ++controls_;
  return true;
}

void TraceRecorder::Append(std::span<const NetSignal> samples) {
  for (size_t ch = 0; ch < traces_.size(); ++ch) {
    const NetSignal s = ch < samples.size() ? samples[ch] : NetSignal{};
    Push(traces_[ch],
         s.kind == SignalKind::Conflict || s.kind == SignalKind::Open ? kGap : s.value);
  }
  // Push stores count_ as the start of a new segment, so it may move only after the last channel
  // is done.
  ++count_;
  if (count_ >= static_cast<uint64_t>(kPageWidth) && count_ % kPageWidth == 0) {
    // The page shifts from where it stands, so one placed by SetPage keeps its offset: at the
    // hundredth point 0-100 becomes 100-200, but 30-130 becomes 130-230.
    page_.min += kPageWidth;
    page_.max += kPageWidth;
  }
  ++version_;
}

void TraceRecorder::Push(Trace& trace, double value) {
  std::vector<Segment>& seg = trace.segments;
  if (!seg.empty() && SameValue(seg.back().value, value)) return;
  // Trimming comes first so that the size is below the bound when the reserve below computes a
  // larger capacity.
  if (seg.size() >= maxSegments_) Trim(trace);
  if (seg.size() == seg.capacity()) {
    // Grow in chunks up to the bound, so the capacity never passes it.
    seg.reserve(std::min(std::max(seg.capacity() * 2, kFirstChunk), maxSegments_));
  }
  seg.push_back({count_, value});
}

void TraceRecorder::Trim(Trace& trace) {
  // Dropping a quarter at a time keeps the cost of moving the rest small per point.
  std::vector<Segment>& seg = trace.segments;
  const size_t drop = std::max<size_t>(seg.size() / 4, 1);
  seg.erase(seg.begin(), seg.begin() + static_cast<std::ptrdiff_t>(drop));
  ++generation_;
  // One limit serves all channels, hence the max. With starts 0, 5, 9 and 12 and a bound of 4, one
  // segment goes and the limit becomes 5, also for channels that still hold older segments.
  firstKept_ = std::max(firstKept_, seg.empty() ? count_ : seg.front().start);
}

double TraceRecorder::ValueAt(int channel, uint64_t index) const {
  if (channel < 0 || channel >= channels() || index >= count_ || index < firstKept_) return kGap;
  const std::vector<Segment>& seg = traces_[static_cast<size_t>(channel)].segments;
  // The last segment starting at or before index.
  auto it = std::upper_bound(seg.begin(), seg.end(), index,
                             [](uint64_t i, const Segment& s) { return i < s.start; });
  if (it == seg.begin()) return kGap;
  // With segments starting at 0 and 5, index 4 gives the first value, while 5 and 7 give the
  // second.
  return std::prev(it)->value;
}

std::span<const TraceRecorder::Segment> TraceRecorder::segments(int channel) const {
  if (channel < 0 || channel >= channels()) return {};
  return traces_[static_cast<size_t>(channel)].segments;
}

void TraceRecorder::SetPage(Page page) {
  if (page.max <= page.min || page == page_) return;
  page_ = page;
  ++version_;
  ++controls_;
}

void TraceRecorder::SaveState(StateWriter& out) const {
  out.Put(traces_, state_, count_, firstKept_, page_);
}

void TraceRecorder::LoadState(StateReader& in) {
  std::vector<Trace> traces;
  in.Get(traces, state_, count_, firstKept_, page_);
  // A recorder keeps its channel count; a snapshot of another one leaves the traces empty.
  if (traces.size() == traces_.size()) traces_ = std::move(traces);
  ++version_;  // the windows draw what was restored
  ++generation_;
}

void TraceRecorder::SetRecording(uint64_t generation, State state, uint64_t count,
                                 uint64_t firstKept, Page page,
                                 std::vector<std::vector<Segment>> channels) {
  if (channels.size() != traces_.size()) return;
  for (size_t ch = 0; ch < channels.size(); ++ch) traces_[ch].segments = std::move(channels[ch]);
  // Taken over rather than incremented, because these segments belong to that generation;
  // controls_ stays, so a restore does not count as a window input.
  generation_ = generation;
  state_ = state;
  count_ = count;
  firstKept_ = firstKept;
  page_ = page;
  ++version_;
}

}  // namespace ovel
