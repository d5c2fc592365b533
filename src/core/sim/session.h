// One run of the simulator without any window: the circuit and its simulator, the run
// control with the interpreter, the instruments' recorders and the sound output the
// sound statements play through. The desktop program adds views and a clock to one of
// these; the headless runner drives one from the command line.
#pragma once

#include <string>

#include "modules/instruments.h"
#include "sim/history.h"
#include "sim/outside_inputs.h"
#include "sim/run_control.h"
#include "sim/simulator.h"
#include "sim/snapshot.h"
#include "sound/sound_output.h"

namespace ovel {

class Session {
 public:
  Session() = default;
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Simulator sim;
  RunControl run{sim};  // installs the interpreter as the microcontroller's step
  // Like the instrument windows, the recorders outlive any one circuit.
  Instruments instruments;
  // The keyframes and inputs rewind goes back through.
  History history;

  // The output behind PLAY, SAY and the clock statements, or nullptr (then nothing
  // sounds and PLAY does not wait). Not owned: it must outlive its use here.
  void SetSound(SoundOutput* output);
  SoundOutput* sound() const { return sound_; }

  // One tick: the sound output learns the time, then the circuit ticks; the history
  // records it.
  void Tick(double deltaTime, double newTime);
  // Components were placed, removed or replaced: the instrument devices are connected
  // to their recorders again, and the history starts afresh.
  void CircuitChanged();
  // What the run ran against is going (New, Open, the microcontroller removed): a run going
  // on ends at once, as Stop ends it, and the history with it, so that Back cannot bring the
  // old run back onto what comes next.
  void EndRun();
  // The program text or anything else the history cannot replay changed: it starts afresh.
  void EndHistory() { history.Clear(*this); }

  // The simulated time of the last tick.
  double time() const { return time_; }

  // The whole state as a value, and back. Restore refuses (with the reason) a snapshot
  // of another circuit or a damaged one, and changes nothing then; a restore ends the
  // history, since the run no longer follows it.
  Snapshot Save() const { return Save(true); }
  bool Restore(const Snapshot& snapshot, std::string& error);
  // Rewind: the session as it was just before tick `tick` (before any input at that
  // tick), replayed from the history. Refused, with the span kept, for a tick outside it.
  bool GoTo(uint64_t tick, std::string& error) { return history.GoTo(*this, tick, error); }
  // Step Back: to the latest earlier moment at which the program stood on another line
  // (there the statement before the current one is still to execute). False when the
  // history holds nothing earlier.
  bool StepBack() { return history.StepBack(*this); }
  // A past moment is shown and the run does not go on from it: live ticks must wait, or
  // they would drop the future kept after it. A run going on, a requested step and a Stop
  // (which ends the run at its next tick) all need their ticks.
  bool HoldsTicks() const;

 private:
  friend class History;
  bool Load(const Snapshot& snapshot, std::string& error);
  // Without the message lines and the recorders' segments: the history keeps those once
  // for all its keyframes. `settled`, when given, learns where the sound output's clocks
  // begin in the bytes (they move on every tick, even when nothing else does).
  Snapshot Save(bool whole, size_t* settled = nullptr) const;
  // The tick itself, without the history.
  void Advance(double deltaTime, double newTime);

  SoundOutput* sound_ = nullptr;
  OutsideInputs outside_;
  double time_ = 0.0;
};

}  // namespace ovel
