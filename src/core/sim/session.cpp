/*
 * Ties the simulator, run control, recorders, sound output and history into one unit that ticks,
 * saves and loads together. A live tick passes through the history before and after Advance, which
 * does the simulating. Save and Load mirror each other field by field, and whatever the history
 * cannot follow, such as a changed circuit or a restore, clears it.
 */
#include "sim/session.h"

#include "circuit/state_io.h"

namespace ovel {
namespace {
// Changes whenever the layout of the bytes changes.
constexpr uint32_t kSnapshotFormat = 1;
}  // namespace

Session::~Session() {
  // The run's listeners belong to whoever watched it and may be gone already.
  run.SetListener(nullptr);
  SetSound(nullptr);
}

void Session::SetSound(SoundOutput* output) {
  sound_ = output;
  // Must precede Install, which takes the source found in the settings as the one its taps read.
  run.interpreter().settings().sound = output;
  outside_.Install(run.interpreter().settings());
}

void Session::Tick(double deltaTime, double newTime) {
  history.BeforeTick(*this, deltaTime, newTime);
  Advance(deltaTime, newTime);
  history.AfterTick(*this);
}

void Session::Advance(double deltaTime, double newTime) {
  outside_.Advance(newTime);
  sim.Tick(deltaTime, newTime);
  time_ = newTime;
}

void Session::CircuitChanged() {
  instruments.Attach(sim.circuit());
  history.Clear(*this);
}

// With the history ending at tick 1000, a paused session at tick 400 holds; a pending step
// releases it, and at tick 1000 there is no future left to protect.
bool Session::HoldsTicks() const {
  const RunState state = run.state();
  return sim.ticks < history.last() && state != RunState::Running && state != RunState::Stopping &&
         !run.flags().StepPending();
}

void Session::EndRun() {
  // With no run going on, the history is kept.
  if (run.EndNow()) history.Clear(*this);
}

Snapshot Session::Save(bool whole, size_t* settled) const {
  Snapshot snap{sim.ticks, time_, {}};
  StateWriter out(snap.bytes);
  const Circuit& c = sim.circuit();
  out.Put(kSnapshotFormat, static_cast<uint64_t>(c.size()));
  for (size_t i = 0; i < c.size(); ++i) out.Put(c.at(i).type());
  out.Put(sim.motorRate);
  for (size_t i = 0; i < c.size(); ++i) c.at(i).SaveState(out);
  run.SaveState(out, whole);
  // Repeats the flag run.SaveState wrote, because run.LoadState consumes its own copy.
  out.Put(whole);
  if (whole) {
    instruments.oscopes->SaveState(out);
    instruments.audioas->SaveState(out);
  }
  if (settled) *settled = snap.bytes.size();
  const std::optional<SoundWaits> w = sound_ ? sound_->waits() : std::nullopt;
  out.Put(w.has_value());
  if (w)
    out.Put(w->now, w->tuneEnd, w->clockEnd, w->clockStart, w->clockWords, w->tick, w->started);
  return snap;
}

bool Session::Restore(const Snapshot& snapshot, std::string& error) {
  if (!Load(snapshot, error)) return false;
  history.Clear(*this);
  return true;
}

// Leaves the history alone; Restore clears it afterwards.
bool Session::Load(const Snapshot& snapshot, std::string& error) {
  Circuit& c = sim.circuit();
  // The shape first, so that a snapshot of another circuit changes nothing.
  StateReader in(snapshot.bytes);
  uint32_t format = 0;
  uint64_t count = 0;
  in.Get(format, count);
  // The types must also match position by position, since component states carry no index and are
  // read back in circuit order.
  bool fits = in.ok() && format == kSnapshotFormat && count == c.size();
  for (size_t i = 0; fits && i < c.size(); ++i) {
    OwnerType type{};
    in.Get(type);
    fits = in.ok() && type == c.at(i).type();
  }
  if (!fits) {
    error = "the snapshot was taken of another circuit";
    return false;
  }
  in.Get(sim.motorRate);
  for (size_t i = 0; i < c.size(); ++i) c.at(i).LoadState(in);
  run.LoadState(in);
  bool whole = false;
  in.Get(whole);
  if (whole) {
    instruments.oscopes->LoadState(in);
    instruments.audioas->LoadState(in);
  }
  bool hasWaits = false;
  in.Get(hasWaits);
  if (hasWaits) {
    SoundWaits w;
    // Read even without a sound output, or the bytes would not be used up and the atEnd check
    // would fail.
    in.Get(w.now, w.tuneEnd, w.clockEnd, w.clockStart, w.clockWords, w.tick, w.started);
    if (sound_) sound_->SetWaits(w);
  }
  sim.ticks = snapshot.tick;
  time_ = snapshot.time;
  // Port changes still queued belong to the moment being left.
  sim.pending().Clear();
  c.TopologyChanged();  // contacts may differ: the nets are rebuilt
  if (!in.ok() || !in.atEnd()) {
    error = "the snapshot is damaged";
    return false;
  }
  return true;
}

}  // namespace ovel
