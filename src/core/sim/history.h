// Rewind: while ticks run, keyframes (snapshots) every few ticks plus what came from
// outside in between, so that any moment of the span kept can be shown again. Going to
// tick T restores the latest keyframe at or before T and replays to T with the recorded
// inputs; a live tick from a past moment drops the old future. A hand on a device, a run
// button or a changed breakpoint between ticks is an input: a keyframe is taken after it,
// so a replay never has to repeat what the hand did. Memory is bounded; the oldest
// keyframes go first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basic/run_host.h"
#include "modules/trace_recorder.h"
#include "sim/outside_inputs.h"
#include "sim/read_log.h"
#include "sim/snapshot.h"

namespace ovel {

class Session;

class History {
 public:
  struct Settings {
    bool enabled = true;
    uint64_t interval = 1000;               // ticks between keyframes
    size_t budgetBytes = size_t{64} << 20;  // keyframes and logs together
  };
  Settings settings;

  bool empty() const { return keys_.empty(); }
  // The span GoTo accepts: the earliest and the latest moment "just before tick T".
  uint64_t first() const;
  uint64_t last() const { return end_; }
  size_t bytes() const;
  size_t keyframes() const { return keys_.size(); }
  // "ticks A to B", or "nothing" when no history is kept.
  std::string SpanText() const;

 private:
  friend class Session;
  struct Keyframe {
    uint64_t tick = 0;
    bool afterInputs = false;  // taken after an input from outside at this tick
    // The snapshot: its bytes up to the sound output's clocks are shared with the keyframe
    // before whenever they are the same (nothing happened in between), the clocks its own.
    double time = 0.0;
    std::shared_ptr<const std::string> settled;
    std::string clocks;
    // The program executes nothing from here to the next keyframe (no run, or paused, or
    // minimised: a change of that is an input, which takes a keyframe), so the line stays.
    bool quiet = false;
    int32_t line = 0;
    ReadCursors cursors;
    std::vector<int32_t> breakpoints;
    uint64_t clears = 0;  // where the message pane stood
    uint64_t firstLine = 0;
    uint64_t lineCount = 0;
    // Where each recorder (oscilloscope, audio analyser) stood.
    struct Trace {
      uint64_t generation = 0;
      TraceRecorder::State state = TraceRecorder::State::Idle;
      uint64_t count = 0, firstKept = 0;
      TraceRecorder::Page page{0, TraceRecorder::kPageWidth};
      std::vector<size_t> sizes;  // segments per channel
    };
    std::array<Trace, 2> traces;
  };
  // What the hand and the user can change between ticks; a change is an input.
  // Plain words, so that the check before every tick is a few compares.
  struct Outside {
    uint64_t hand = 0;
    uint64_t flags = 0;  // the run flags, a bit each
    uint64_t buttons = 0;
    uint64_t messages = 0;
    uint64_t recorders = 0;
    bool operator==(const Outside& o) const = default;
  };
  static Outside Observe(const Session& s);

  // Forgets everything and starts again at this moment, which follows the inputs of the
  // next tick when `afterInputs`.
  void Clear(Session& s, bool afterInputs = false);
  void BeforeTick(Session& s, double deltaTime, double newTime);
  void AfterTick(Session& s);
  bool GoTo(Session& s, uint64_t tick, std::string& error);
  bool StepBack(Session& s);
  size_t KeyFor(uint64_t tick) const;
  void LoadKey(Session& s, const Keyframe& k);
  // Loads keyframe `from` and replays to just before tick `tick`, the inputs recorded in
  // later keyframes included; `moment` sees each moment on the way.
  void Replay(Session& s, size_t from, uint64_t tick,
              const std::function<void(const Session&)>& moment);
  void Take(Session& s, bool afterInputs);
  void DropFuture(Session& s);
  void KeepWithinBudget(Session& s);
  // The message lines, kept once for all keyframes (a program printing in a loop would
  // otherwise copy the whole pane into every keyframe).
  struct Lines {
    uint64_t clears = 0;  // the pane's clear count these lines belong to
    uint64_t first = 0;   // line number of lines[0]
    std::deque<std::string> lines;
  };
  void SyncLines(const Session& s);
  void TrimLines(uint64_t clears, uint64_t first);
  // Puts the lines a keyframe's pane held back into the pane.
  void ShowLines(Session& s, const Keyframe& k) const;
  std::vector<Lines> lines_;
  size_t lineBytes_ = 0;
  // The recorders' segments, one copy per generation (see TraceRecorder::generation).
  struct Segments {
    uint64_t generation = 0;
    std::vector<std::vector<TraceRecorder::Segment>> channels;
  };
  void SyncTraces(const Session& s);
  void TrimTraces(const Keyframe& oldest);
  void DropFutureTraces(const Session& s);
  void ShowTraces(Session& s, const Keyframe& k) const;
  std::array<std::vector<Segments>, 2> traces_;
  std::array<uint64_t, 2> tracedCount_{};
  // What the last SyncLines and SyncTraces after a tick saw (~0: see again).
  uint64_t syncedLines_ = ~uint64_t{0}, syncedClears_ = ~uint64_t{0};
  std::array<uint64_t, 2> syncedGeneration_{~uint64_t{0}, ~uint64_t{0}};
  // After anything but a live tick changed the lines, the recorders or what is kept of them.
  void SyncAgain() {
    syncedLines_ = syncedClears_ = ~uint64_t{0};
    syncedGeneration_ = {~uint64_t{0}, ~uint64_t{0}};
  }
  size_t traceBytes_ = 0;

  std::deque<Keyframe> keys_;
  size_t keyBytes_ = 0;
  ReadLog<double> deltas_;  // read n is tick n's deltaTime
  // Ticks whose new time was not the previous time plus deltaTime (the tick source
  // moved on without the session).
  std::vector<std::pair<uint64_t, double>> jumps_;
  Outside seen_;
  std::vector<int32_t> seenBreakpoints_;
  uint64_t end_ = 0;
  // The latest keyframe's tick (0 with none): the check before every tick reads it here
  // instead of from a keyframe's far-off cache line.
  uint64_t lastKeyTick_ = 0;
  void NoteLastKey() { lastKeyTick_ = keys_.empty() ? 0 : keys_.back().tick; }
  uint64_t nextKey_ = 0;  // the tick after which the next periodic keyframe is taken
  uint64_t stride_ = 0;   // ticks from one periodic keyframe to the next
  static Snapshot SnapshotOf(const Keyframe& k);
  void Forget(const Keyframe& k);
};

}  // namespace ovel
