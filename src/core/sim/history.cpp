/*
 * Records a run as keyframes some ticks apart plus the delta time of every tick, so that a kept
 * tick is reached by loading a keyframe and advancing again from there. BeforeTick and AfterTick
 * must enclose each live tick: the first notices what the hand changed and stores the delta, the
 * second brings the logs up to date and takes the periodic keyframes. Printed lines and trace
 * segments are held once in logs, and keyframes hold only positions in them. Whatever is added to
 * or taken from a keyframe or log must also adjust its byte counter, since the budget relies on
 * these. Going back through Replay drops nothing; only the next live tick cuts off the old future.
 */
#include "sim/history.h"

#include <algorithm>
#include <optional>

#include "sim/session.h"

namespace ovel {
namespace {
// Gives each flag its own bit, so that Observe can compare them all as one number: running and
// paused is 1 + 2 = 3. A flag left out here could change between ticks without BeforeTick taking a
// keyframe for it.
uint64_t FlagBits(const RunFlags& f) {
  return uint64_t{f.Running} | uint64_t{f.Paused} << 1 | uint64_t{f.StopRequested} << 2 |
         uint64_t{f.Minimised} << 3 | uint64_t{f.StepRequested} << 4 |
         uint64_t{f.NextRequested} << 5;
}
uint64_t ButtonBits(const RunButtons& b) {
  return uint64_t{b.run} | uint64_t{b.pause} << 1 | uint64_t{b.resume} << 2 | uint64_t{b.stop} << 3;
}
}  // namespace

// Inlined: it runs twice a tick.
[[gnu::always_inline]] inline History::Outside History::Observe(const Session& s) {
  // The two control versions are added, so a change in either one alone already makes the
  // observation differ.
  return {s.sim.circuit().handVersion(), FlagBits(s.run.flags()), ButtonBits(s.run.buttons()),
          s.run.messageCount(),
          s.instruments.oscopes->controlVersion() + s.instruments.audioas->controlVersion()};
}

// A keyframe taken after inputs cannot show the moment before them, so the first tick that can be
// reached is the one after it: such a keyframe at tick 100 gives 101, an ordinary one gives 100.
uint64_t History::first() const {
  if (keys_.empty()) return end_;
  return keys_.front().tick + (keys_.front().afterInputs ? 1 : 0);
}

// Leaves out what the session's outside_ holds; KeepWithinBudget adds that itself.
size_t History::bytes() const {
  return keyBytes_ + lineBytes_ + traceBytes_ + deltas_.bytes() +
         jumps_.capacity() * sizeof(jumps_[0]);
}

namespace {
// The order counts: index 0 is oscopes and 1 is audioas in traces_, tracedCount_,
// syncedGeneration_ and each keyframe's traces, and ShowTraces builds its own array the same way.
std::array<const TraceRecorder*, 2> Recorders(const Session& s) {
  return {s.instruments.oscopes.get(), s.instruments.audioas.get()};
}
constexpr size_t kSegmentBytes = sizeof(TraceRecorder::Segment);
}  // namespace

// Within one generation a log only grows, so just the segments past the kept ones are copied; a
// generation other than the log's last starts a new entry with a full copy.
void History::SyncTraces(const Session& s) {
  const auto recorders = Recorders(s);
  for (size_t i = 0; i < recorders.size(); ++i) {
    const TraceRecorder& r = *recorders[i];
    std::vector<Segments>& log = traces_[i];
    if (!log.empty() && log.back().generation == r.generation()) {
      if (tracedCount_[i] == r.count()) continue;  // the usual case: not sampling
      for (int ch = 0; ch < r.channels(); ++ch) {
        std::vector<TraceRecorder::Segment>& kept = log.back().channels[static_cast<size_t>(ch)];
        const auto now = r.segments(ch);
        // The subtraction is unsigned and needs the recorder to hold at least as many segments as
        // the log. DropFutureTraces restores that after a move back in time.
        traceBytes_ += (now.size() - kept.size()) * kSegmentBytes;
        kept.insert(kept.end(), now.begin() + static_cast<std::ptrdiff_t>(kept.size()), now.end());
      }
    } else {
      Segments copy{r.generation(), {}};
      for (int ch = 0; ch < r.channels(); ++ch) {
        const auto now = r.segments(ch);
        copy.channels.emplace_back(now.begin(), now.end());
        traceBytes_ += now.size() * kSegmentBytes;
      }
      log.push_back(std::move(copy));
    }
    tracedCount_[i] = r.count();
  }
}

// Only whole generations go. The one the oldest keyframe names stays complete, because keyframes
// store their sizes as counts from its start.
void History::TrimTraces(const Keyframe& oldest) {
  for (size_t i = 0; i < traces_.size(); ++i) {
    std::vector<Segments>& log = traces_[i];
    while (!log.empty() && log.front().generation != oldest.traces[i].generation) {
      for (const auto& ch : log.front().channels) traceBytes_ -= ch.size() * kSegmentBytes;
      log.erase(log.begin());
    }
  }
}

// Cuts the logs to what the recorders hold now, after a move back. With 50 segments kept and 30 in
// the recorder, the last 20 go, along with every later generation.
void History::DropFutureTraces(const Session& s) {
  const auto recorders = Recorders(s);
  for (size_t i = 0; i < recorders.size(); ++i) {
    const TraceRecorder& r = *recorders[i];
    std::vector<Segments>& log = traces_[i];
    auto mine = std::find_if(log.begin(), log.end(),
                             [&](const Segments& g) { return g.generation == r.generation(); });
    if (mine == log.end()) continue;
    for (auto later = mine + 1; later != log.end(); ++later)
      for (const auto& ch : later->channels) traceBytes_ -= ch.size() * kSegmentBytes;
    log.erase(mine + 1, log.end());
    for (int ch = 0; ch < r.channels(); ++ch) {
      auto& kept = mine->channels[static_cast<size_t>(ch)];
      const size_t now = r.segments(ch).size();
      if (kept.size() > now) {
        traceBytes_ -= (kept.size() - now) * kSegmentBytes;
        kept.resize(now);
      }
    }
    // Otherwise the next comparison would be against a count from the dropped future.
    tracedCount_[i] = r.count();
  }
}

// Hands each recorder the part of the log that existed at the keyframe: the first t.sizes[ch]
// segments of each channel. A recorder whose generation is not in the log is left as it is.
void History::ShowTraces(Session& s, const Keyframe& k) const {
  const std::array<TraceRecorder*, 2> recorders{s.instruments.oscopes.get(),
                                                s.instruments.audioas.get()};
  for (size_t i = 0; i < recorders.size(); ++i) {
    const Keyframe::Trace& t = k.traces[i];
    for (const Segments& g : traces_[i]) {
      if (g.generation != t.generation || g.channels.size() != t.sizes.size()) continue;
      std::vector<std::vector<TraceRecorder::Segment>> channels;
      for (size_t ch = 0; ch < t.sizes.size(); ++ch)
        channels.emplace_back(g.channels[ch].begin(),
                              g.channels[ch].begin() + static_cast<std::ptrdiff_t>(std::min(
                                                           t.sizes[ch], g.channels[ch].size())));
      recorders[i]->SetRecording(t.generation, t.state, t.count, t.firstKept, t.page,
                                 std::move(channels));
      break;
    }
  }
}

namespace {
// Uses the capacity, which may differ between a string and its copy, so both adding and
// subtracting must measure the string held in the log.
size_t LineBytes(const std::string& line) {
  return sizeof(std::string) + line.capacity();
}
}  // namespace

void History::SyncLines(const Session& s) {
  const RunControl& r = s.run;
  const uint64_t count = r.messageCount();
  if (!lines_.empty() && lines_.back().clears == r.messageClears()) {
    Lines& l = lines_.back();
    const uint64_t held = l.first + l.lines.size();
    if (count == held) return;  // the usual case: nothing printed
    // If the run has already discarded line `held`, appending would leave a gap in the numbering,
    // so the entry is replaced below by what the run still keeps.
    if (count > held && held >= r.firstKeptMessage()) {
      for (uint64_t n = held; n < count; ++n) {
        l.lines.push_back(r.messages()[n - r.firstKeptMessage()]);
        lineBytes_ += LineBytes(l.lines.back());
      }
      return;
    }
  }
  Lines l{r.messageClears(), r.firstKeptMessage(), {r.messages().begin(), r.messages().end()}};
  for (const std::string& line : l.lines) lineBytes_ += LineBytes(line);
  // An entry with the same clear count is replaced, not joined by a second one: ShowLines stops at
  // the first match.
  if (!lines_.empty() && lines_.back().clears == l.clears) {
    for (const std::string& line : lines_.back().lines) lineBytes_ -= LineBytes(line);
    lines_.pop_back();
  }
  lines_.push_back(std::move(l));
}

// `clears` and `first` come from the oldest keyframe left. Entries from before its last clear go
// whole, then the lines ahead of its first one; `first` moves along so that the remaining lines
// keep their numbers.
void History::TrimLines(uint64_t clears, uint64_t first) {
  while (!lines_.empty() && lines_.front().clears < clears) {
    for (const std::string& line : lines_.front().lines) lineBytes_ -= LineBytes(line);
    lines_.erase(lines_.begin());
  }
  if (lines_.empty() || lines_.front().clears != clears) return;
  Lines& l = lines_.front();
  while (l.first < first && !l.lines.empty()) {
    lineBytes_ -= LineBytes(l.lines.front());
    l.lines.pop_front();
    ++l.first;
  }
}

void History::ShowLines(Session& s, const Keyframe& k) const {
  for (const Lines& l : lines_)
    if (l.clears == k.clears) {
      const uint64_t from = std::max(l.first, k.firstLine);
      const uint64_t to = std::min<uint64_t>(k.lineCount, l.first + l.lines.size());
      std::vector<std::string> shown;
      if (from < to)
        shown.assign(l.lines.begin() + static_cast<std::ptrdiff_t>(from - l.first),
                     l.lines.begin() + static_cast<std::ptrdiff_t>(to - l.first));
      s.run.SetMessages(std::move(shown));
      return;
    }
  s.run.SetMessages({});
}

std::string History::SpanText() const {
  if (keys_.empty()) return "nothing";
  return "ticks " + std::to_string(first()) + " to " + std::to_string(last());
}

// Starts the history over at the current tick. With recording on, a first keyframe is taken at
// once, so that a replay has somewhere to start.
void History::Clear(Session& s, bool afterInputs) {
  SyncAgain();
  keys_.clear();
  NoteLastKey();
  keyBytes_ = 0;
  lines_.clear();
  lineBytes_ = 0;
  for (auto& log : traces_) log.clear();
  traceBytes_ = 0;
  jumps_.clear();
  s.outside_.Clear();
  end_ = s.sim.ticks;
  // BeforeTick compares the delta count with the tick counter and clears again if they differ, so
  // both start from the same tick.
  deltas_.StartAt(end_);
  seen_ = Observe(s);
  seenBreakpoints_ = s.run.breakpoints().lines();
  if (settings.enabled) Take(s, afterInputs);
}

namespace {
// An unchanging stretch's keyframes grow apart up to this many times the interval: a replay
// into the stretch stays short, and a paused run at speed max costs a few small records a
// second instead of pushing everything before the pause out of the budget.
constexpr uint64_t kMaxStretch = 64;

// Tells, from the flags alone, that the program is not executing. Take spaces such keyframes
// wider, and StepBack skips them without a replay.
bool Quiet(const RunFlags& f) {
  return !f.Running || f.Minimised || (f.Paused && !f.StepPending());
}
}  // namespace

// Joins the two parts in the order in which Take split them.
Snapshot History::SnapshotOf(const Keyframe& k) {
  return {k.tick, k.time, *k.settled + k.clocks};
}

// Must run before the keyframe leaves keys_: a use count of 1 means that this one is the last
// holder of the settled bytes.
void History::Forget(const Keyframe& k) {
  // The settled bytes count once, while any keyframe holds them.
  keyBytes_ -= sizeof(Keyframe) + k.clocks.capacity() +
               (k.settled.use_count() == 1 ? k.settled->capacity() : 0);
}

void History::Take(Session& s, bool afterInputs) {
  // The logs are synced before the keyframe is built, so that the line and segment counts it
  // stores are covered by them.
  SyncAgain();
  SyncLines(s);
  SyncTraces(s);
  size_t settledSize = 0;
  Snapshot snap = s.Save(false, &settledSize);
  const std::string_view settled = std::string_view(snap.bytes).substr(0, settledSize);
  // Settled bytes equal to the previous keyframe's are shared, and only the first holder is
  // charged for them.
  const bool same = !keys_.empty() && *keys_.back().settled == settled;
  Keyframe k{s.sim.ticks,
             afterInputs,
             snap.time,
             same ? keys_.back().settled : std::make_shared<const std::string>(settled),
             snap.bytes.substr(settledSize),
             Quiet(s.run.flags()),
             s.run.interpreter().state().currentLine,
             s.outside_.cursors(),
             s.run.breakpoints().lines(),
             s.run.messageClears(),
             s.run.firstKeptMessage(),
             s.run.messageCount(),
             {}};
  const auto recorders = Recorders(s);
  for (size_t i = 0; i < recorders.size(); ++i) {
    const TraceRecorder& r = *recorders[i];
    Keyframe::Trace& t = k.traces[i];
    t = {r.generation(), r.state(), r.count(), r.firstKept(), r.page(), {}};
    for (int ch = 0; ch < r.channels(); ++ch) t.sizes.push_back(r.segments(ch).size());
  }
  keyBytes_ += sizeof(Keyframe) + k.clocks.capacity() + (same ? 0 : k.settled->capacity());
  // Has to be worked out before the push, while keys_.back() is still the previous keyframe.
  const bool idle = same && k.quiet && !afterInputs && keys_.back().quiet;
  keys_.push_back(std::move(k));
  KeepWithinBudget(s);
  NoteLastKey();
  seenBreakpoints_ = s.run.breakpoints().lines();
  const uint64_t interval = std::max<uint64_t>(settings.interval, 1);
  // With an interval of 100, idle keyframes follow after 200, 400, 800 and so on up to 6400 ticks;
  // the first one that is not idle returns to 100.
  stride_ = idle && stride_ > 0 ? std::min(stride_ * 2, interval * kMaxStretch) : interval;
  nextKey_ = s.sim.ticks + stride_;
  // Sources set since the last keyframe (a fixed clock, another sound output) are
  // recorded from here on.
  s.outside_.Install(s.run.interpreter().settings());
}

void History::BeforeTick(Session& s, double deltaTime, double newTime) {
  if (!settings.enabled) return;
  const uint64_t now = s.sim.ticks;
  // A live tick from a past moment: what followed it is no longer the run's future.
  if (now < end_ || lastKeyTick_ > now) DropFuture(s);
  if (keys_.empty() || deltas_.count() != now) {
    // Recording starts here (it was off, or the tick counter moved without it), after
    // whatever the hand did before this tick.
    Clear(s, true);
  } else if (Observe(s) != seen_ || s.run.breakpoints().lines() != seenBreakpoints_) {
    Take(s, true);
  }
  deltas_.Append(deltaTime);
  // Only a time that differs from the plain sum is stored. The exact comparison is right here,
  // because Replay forms the same sum when it finds no jump.
  if (newTime != s.time() + deltaTime) jumps_.emplace_back(now, newTime);
}

void History::AfterTick(Session& s) {
  if (!settings.enabled) return;
  end_ = s.sim.ticks;
  const uint64_t clears = s.run.messageClears();
  // Observed after the tick, so that what the tick itself changed does not count as input before
  // the next one.
  seen_ = Observe(s);
  // The usual tick prints nothing and samples nothing: no call for either.
  if (seen_.messages != syncedLines_ || clears != syncedClears_) {
    SyncLines(s);
    syncedLines_ = seen_.messages;
    syncedClears_ = clears;
  }
  // The generation is compared too, since a new recording can happen to have the same count as the
  // old one.
  if (s.instruments.oscopes->count() != tracedCount_[0] ||
      s.instruments.audioas->count() != tracedCount_[1] ||
      s.instruments.oscopes->generation() != syncedGeneration_[0] ||
      s.instruments.audioas->generation() != syncedGeneration_[1]) {
    SyncTraces(s);
    syncedGeneration_ = {s.instruments.oscopes->generation(), s.instruments.audioas->generation()};
  }
  if (end_ >= nextKey_) Take(s, false);
}

// Makes the current tick the end of the history. At tick 500, keyframes at 600 and at 500 after
// inputs go, as those inputs belong to the old future; one at 500 before inputs stays.
void History::DropFuture(Session& s) {
  SyncAgain();
  const uint64_t now = s.sim.ticks;
  while (!keys_.empty() &&
         (keys_.back().tick > now || (keys_.back().tick == now && keys_.back().afterInputs))) {
    Forget(keys_.back());
    keys_.pop_back();
  }
  NoteLastKey();
  deltas_.Truncate(now);
  // The jump of tick `now` goes as well, because that tick is about to run anew.
  std::erase_if(jumps_, [now](const auto& j) { return j.first >= now; });
  s.outside_.DropFuture();
  DropFutureTraces(s);
  end_ = now;
  // The lines printed after this moment.
  while (!lines_.empty() && lines_.back().clears > s.run.messageClears()) {
    for (const std::string& line : lines_.back().lines) lineBytes_ -= LineBytes(line);
    lines_.pop_back();
  }
  if (!lines_.empty() && lines_.back().clears == s.run.messageClears()) {
    Lines& l = lines_.back();
    while (!l.lines.empty() && l.first + l.lines.size() > s.run.messageCount()) {
      lineBytes_ -= LineBytes(l.lines.back());
      l.lines.pop_back();
    }
  }
}

void History::KeepWithinBudget(Session& s) {
  bool dropped = false;
  // The last keyframe stays even when it exceeds the budget by itself.
  while (keys_.size() > 1 && bytes() + s.outside_.bytes() > settings.budgetBytes) {
    Forget(keys_.front());
    keys_.pop_front();
    dropped = true;
  }
  if (!dropped) return;
  // Every replay starts at a keyframe, so nothing recorded before the oldest one can be used any
  // more.
  const Keyframe& oldest = keys_.front();
  deltas_.DropBefore(oldest.tick);
  std::erase_if(jumps_, [t = oldest.tick](const auto& j) { return j.first < t; });
  s.outside_.DropBefore(oldest.cursors);
  TrimLines(oldest.clears, oldest.firstLine);
  TrimTraces(oldest);
}

// Needs at least one keyframe. With keyframes at 100, 200, 200 after inputs and 300, tick 200
// gives index 1 and tick 250 gives index 2. If none fits, the result is 0.
size_t History::KeyFor(uint64_t tick) const {
  // The latest keyframe before any input at `tick`.
  size_t k = keys_.size() - 1;
  while (k > 0 && (keys_[k].tick > tick || (keys_[k].tick == tick && keys_[k].afterInputs))) --k;
  return k;
}

void History::LoadKey(Session& s, const Keyframe& k) {
  std::string error;
  s.Load(SnapshotOf(k), error);  // taken of this circuit: it fits
  ShowLines(s, k);
  ShowTraces(s, k);
  s.outside_.Seek(k.cursors);
  // The breakpoints as they were: a breakpoint set since must not pause the replay.
  s.run.breakpoints().Set(k.breakpoints);
}

// Leaves the session at `tick`, with the listener and the breakpoints it had before the call.
// `moment` sees the state before each replayed tick, ahead of that tick's inputs, but not the
// final state.
void History::Replay(Session& s, size_t from, uint64_t tick,
                     const std::function<void(const Session&)>& moment) {
  SyncAgain();
  const std::vector<int32_t> current = s.run.breakpoints().lines();
  LoadKey(s, keys_[from]);
  std::vector<int32_t> breakpoints = keys_[from].breakpoints;
  s.outside_.SetReplaying(true);
  // What the replay prints was shown when it first ran.
  RunListener* listener = s.run.listener();
  s.run.SetListener(nullptr);
  size_t next = from + 1;
  while (s.sim.ticks < tick) {
    const uint64_t t = s.sim.ticks;
    if (moment) moment(s);
    // What the hand did before this tick is in the keyframe taken after it.
    for (; next < keys_.size() && keys_[next].tick <= t; ++next)
      if (keys_[next].tick == t && keys_[next].afterInputs) {
        // Inputs are not repeated one by one: loading this keyframe puts their result in place.
        // Keyframes before inputs are passed over, as the replay has reached that state itself.
        LoadKey(s, keys_[next]);
        breakpoints = keys_[next].breakpoints;
      }
    const double* dt = deltas_.At(t);
    const double deltaTime = dt ? *dt : 0.0;
    double newTime = s.time() + deltaTime;
    // Jumps are sorted by tick, and -1e300 sorts ahead of any ordinary time, so the search lands
    // on the jump of tick t if there is one.
    auto jump = std::lower_bound(jumps_.begin(), jumps_.end(), std::pair{t, -1e300});
    if (jump != jumps_.end() && jump->first == t) newTime = jump->second;
    s.Advance(deltaTime, newTime);
  }
  s.outside_.SetReplaying(false);
  s.run.SetListener(listener);
  // The listener heard nothing during the replay, so it is told once how the buttons ended up.
  if (listener) listener->ButtonsChanged(s.run.buttons());
  s.run.breakpoints().Set(current);
  seen_ = Observe(s);
  // Breakpoints changed since are an input to the next live tick.
  seenBreakpoints_ = std::move(breakpoints);
}

// A tick outside the kept span changes nothing in the session and fills `error`. After a move back
// the later ticks remain reachable until a live tick runs.
bool History::GoTo(Session& s, uint64_t tick, std::string& error) {
  if (keys_.empty() || tick < first() || tick > last()) {
    error = "cannot go to tick " + std::to_string(tick) + ": the history kept holds " + SpanText();
    return false;
  }
  Replay(s, KeyFor(tick), tick, {});
  return true;
}

// Returns false only when there is no earlier kept moment to go to or the session is outside the
// history.
bool History::StepBack(Session& s) {
  if (keys_.empty() || s.sim.ticks <= first() || s.sim.ticks > last()) return false;
  const int32_t line = s.run.interpreter().state().currentLine;
  // Search backwards one keyframe's stretch at a time for the latest moment the program
  // stood on another line: there the statement before this one was still to execute.
  uint64_t end = s.sim.ticks;
  while (end > first()) {
    // Asking for end - 1 makes each round start at an earlier keyframe. From tick 250 with
    // keyframes at 100 and 200, the first round covers 200 to 249 and the next 100 to 199.
    const size_t k = KeyFor(end - 1);
    // A quiet stretch keeps its line throughout: one on this line needs no replay.
    if (keys_[k].quiet && keys_[k].line == line && k > 0) {
      end = keys_[k].tick + (keys_[k].afterInputs ? 1 : 0);
      continue;
    }
    std::optional<uint64_t> found;
    Replay(s, k, end, [&](const Session& at) {
      // Later matches overwrite earlier ones, so the latest moment of the stretch remains.
      if (at.run.interpreter().state().currentLine != line) found = at.sim.ticks;
    });
    if (found) {
      // The search itself ran on to `end`, so a second replay is needed to stop at the moment
      // found.
      Replay(s, KeyFor(*found), *found, {});
      return true;
    }
    end = keys_[k].tick + (keys_[k].afterInputs ? 1 : 0);
  }
  // The whole history stands on this line: its first moment is as far back as it goes.
  Replay(s, KeyFor(first()), first(), {});
  return true;
}

}  // namespace ovel
