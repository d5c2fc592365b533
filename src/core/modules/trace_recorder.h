// What an instrument window records: one step trace per channel, one point per
// simulation tick while sampling, plus the window's Run/Stop/Clear state and the
// bottom-axis page. Plain data, no Qt: a window polls version() and draws.
//
// A point is a value (0.0 to 1.0 for the signals the probes see) or a gap (NaN):
// an open input or a conflict of pulse drivers has no level to draw. The point with
// index i has x = i.
//
// Storage is run-length: each channel keeps the points where its value changed
// (a step trace needs nothing else), so a long recording of slow signals costs little.
// To keep memory bounded on long runs of fast signals, a channel holds at most
// maxSegments changes; beyond that its oldest quarter is dropped and firstKept()
// moves up (points before it read as gaps). The point count keeps counting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "circuit/nets.h"
#include "circuit/state_io.h"

namespace ovel {

class TraceRecorder {
 public:
  // The points from `start` up to the next segment's start all have `value`.
  struct Segment {
    uint64_t start;
    double value;  // NaN for a gap
    OVEL_STATE(start, value)
  };
  struct Page {
    int64_t min;
    int64_t max;
    bool operator==(const Page&) const = default;
    OVEL_STATE(min, max)
  };
  // Idle after creation (Run only), sampling after Run (Stop only), stopped after
  // Stop (Run and Clear).
  enum class State : uint8_t { Idle, Sampling, Stopped };

  static constexpr int64_t kPageWidth = 100;
  static constexpr size_t kDefaultMaxSegments = size_t{1} << 19;  // 8 MB per channel

  explicit TraceRecorder(int channels, size_t maxSegments = kDefaultMaxSegments);

  int channels() const { return static_cast<int>(traces_.size()); }

  // ---- the window's buttons; each returns false (and changes nothing) when its
  // button is disabled in the current state.
  bool Run();    // start sampling; the page jumps to where the next point goes
  bool Stop();   // stop sampling; the trace stays for scrolling
  bool Clear();  // empty every channel; page 0-100
  bool RunEnabled() const { return state_ != State::Sampling; }
  bool StopEnabled() const { return state_ == State::Sampling; }
  bool ClearEnabled() const { return state_ == State::Stopped; }
  State state() const { return state_; }
  bool Sampling() const { return state_ == State::Sampling; }

  // One point per channel, from what the probe saw on each input this tick
  // (samples.size() must equal channels()). Codes 3 and 4 are gaps.
  void Append(std::span<const NetSignal> samples);

  // ---- the recorded points
  uint64_t count() const { return count_; }  // points per channel since Clear
  uint64_t firstKept() const { return firstKept_; }
  double ValueAt(int channel, uint64_t index) const;  // NaN for a gap or a point not held
  std::span<const Segment> segments(int channel) const;

  // ---- the bottom axis: 0-100 at first, up by 100 each time the count reaches a
  // multiple of 100 while sampling; a window's scroll bar may move it.
  Page page() const { return page_; }
  void SetPage(Page page);

  // Moves whenever anything a window shows changes.
  uint64_t version() const { return version_; }
  // Moves when a window's button or scroll bar changes the recording (not when a tick
  // appends a point): a recorded run takes that as an input from outside.
  uint64_t controlVersion() const { return controls_; }

  // Everything recorded and the window's state, for a snapshot of the session.
  void SaveState(StateWriter& out) const;
  void LoadState(StateReader& in);
  // Moves whenever recorded segments are dropped or replaced (Clear, the trim of a long
  // recording, a load); between two moves segments are only appended. The history keeps
  // one copy of the segments per generation instead of one per keyframe.
  uint64_t generation() const { return generation_; }
  // Puts back a recording the history kept: the segments of each channel, the window's
  // state, and the generation they belong to.
  void SetRecording(uint64_t generation, State state, uint64_t count, uint64_t firstKept, Page page,
                    std::vector<std::vector<Segment>> channels);

 private:
  struct Trace {
    std::vector<Segment> segments;
    OVEL_STATE(segments)
  };
  void Push(Trace& trace, double value);
  void Trim(Trace& trace);

  std::vector<Trace> traces_;
  size_t maxSegments_;
  State state_ = State::Idle;
  uint64_t count_ = 0;
  uint64_t firstKept_ = 0;
  Page page_{0, kPageWidth};
  uint64_t version_ = 0;
  uint64_t controls_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace ovel
