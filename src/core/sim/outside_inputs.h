// What a tick reads from outside the simulation, recorded so that a replay gives the same
// run: the wall clock HOUR, MINUTE, SECOND and CLOCK read, the seeds RANDOM draws from,
// and the answers of a sound output that plays through a sound card (whether the tune or
// the announcement is still sounding). Live, every read goes to the real source and its
// value is logged; replaying, the log answers and nothing reaches the sound card.
#pragma once

#include <cstdint>

#include "basic/clock_source.h"
#include "basic/statement_context.h"
#include "sim/read_log.h"
#include "sound/sound_output.h"

namespace ovel {

inline bool operator==(const LocalTime& a, const LocalTime& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

// How far each log has been read: where a replay from a keyframe starts reading.
struct ReadCursors {
  uint64_t clock = 0;
  uint64_t seed = 0;
  uint64_t sound = 0;
};

class OutsideInputs : public SoundOutput {
 public:
  OutsideInputs() = default;
  OutsideInputs(const OutsideInputs&) = delete;
  OutsideInputs& operator=(const OutsideInputs&) = delete;

  // Puts the recording taps between the interpreter and its sources. Whatever source
  // the settings hold (set by the program or the runner after the last call) becomes
  // the one the taps read. The history calls it with every keyframe (a run button or a
  // new sound output is an input, so a keyframe follows any change that matters).
  void Install(InterpreterSettings& settings);
  // The sound output the taps forward to, or nullptr.
  void SetSound(SoundOutput* output) { sound_ = output; }
  SoundOutput* sound() const { return sound_; }

  void SetReplaying(bool on) { replaying_ = on; }
  bool replaying() const { return replaying_; }
  // The reads so far; Seek moves a replay to a keyframe's.
  ReadCursors cursors() const { return at_; }
  void Seek(const ReadCursors& at) { at_ = at; }
  // Forgets the reads from the cursors on (the run goes on live from here).
  void DropFuture();
  // Forgets the reads before these cursors (the keyframes before them are gone).
  void DropBefore(const ReadCursors& at);
  void Clear();
  size_t bytes() const { return clock_.bytes() + seed_.bytes() + answers_.bytes(); }

  // ---- SoundOutput, forwarded to the real output
  bool PlayTune(const std::string& musicString) override;
  bool TunePlaying() override;
  void PlayPhrase(const std::string& name, bool isFile) override;
  bool StartClock(const std::vector<std::string>& words) override;
  int ClockRunning() override;
  void Advance(double now) override;

  LocalTime ReadClock();
  uint64_t ReadSeed();

 private:
  // A sound call reaches the output unless a replay must stay silent: an output that
  // follows simulated time is itself part of the snapshot and plays through again.
  bool Forward() const { return sound_ && (!replaying_ || sound_->waits()); }
  bool Answer(bool live);

  SoundOutput* sound_ = nullptr;
  LocalTimeSource clockSource_;
  SeedSource seedSource_;
  bool replaying_ = false;
  ReadCursors at_;
  ReadLog<LocalTime> clock_;
  ReadLog<uint64_t> seed_;
  ReadLog<bool> answers_;
};

}  // namespace ovel
