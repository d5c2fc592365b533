/*
 * Stands between the interpreter and its clock, seed and sound sources so that a replay gets the
 * answers of the first run. Install puts the taps in place, each logged read takes the next number
 * from the cursors in `at_`, and the logs are cut or restarted by those same numbers.
 */
#include "sim/outside_inputs.h"

namespace ovel {
namespace {
struct ClockTap {
  OutsideInputs* inputs;
  LocalTime operator()() const { return inputs->ReadClock(); }
};
struct SeedTap {
  OutsideInputs* inputs;
  uint64_t operator()() const { return inputs->ReadSeed(); }
};
}  // namespace

// May be called repeatedly. Recognising its own taps matters: a tap saved as the source would call
// itself without end.
void OutsideInputs::Install(InterpreterSettings& settings) {
  if (!settings.clock.target<ClockTap>()) {
    clockSource_ = std::move(settings.clock);
    settings.clock = ClockTap{this};
  }
  if (!settings.seed.target<SeedTap>()) {
    seedSource_ = std::move(settings.seed);
    settings.seed = SeedTap{this};
  }
  if (settings.sound != this) {
    sound_ = settings.sound;
    if (sound_) settings.sound = this;
  }
}

LocalTime OutsideInputs::ReadClock() {
  const uint64_t n = at_.clock++;
  if (replaying_)
    if (const LocalTime* v = clock_.At(n)) return *v;
  const LocalTime v = clockSource_ ? clockSource_() : LocalTime{};
  // Also reached when a replay runs out of recorded reads. Cutting at `n` first makes the new
  // value land under its own number.
  clock_.Truncate(n);
  clock_.Append(v);
  return v;
}

uint64_t OutsideInputs::ReadSeed() {
  const uint64_t n = at_.seed++;
  if (replaying_)
    if (const uint64_t* v = seed_.At(n)) return *v;
  const uint64_t v = seedSource_ ? seedSource_() : 0;
  seed_.Truncate(n);
  seed_.Append(v);
  return v;
}

// Tune and clock answers share this one log, so a replay must ask in the same order.
bool OutsideInputs::Answer(bool live) {
  const uint64_t n = at_.sound++;
  answers_.Truncate(n);
  answers_.Append(live);
  return live;
}

bool OutsideInputs::PlayTune(const std::string& musicString) {
  return Forward() ? sound_->PlayTune(musicString) : true;
}

bool OutsideInputs::TunePlaying() {
  // A sound output that waits is asked directly, using no number, both live and in a replay.
  if (sound_ && sound_->waits()) return sound_->TunePlaying();
  if (replaying_) {
    const bool* v = answers_.At(at_.sound++);
    return v && *v;
  }
  return Answer(sound_ && sound_->TunePlaying());
}

void OutsideInputs::PlayPhrase(const std::string& name, bool isFile) {
  if (Forward()) sound_->PlayPhrase(name, isFile);
}

bool OutsideInputs::StartClock(const std::vector<std::string>& words) {
  return Forward() ? sound_->StartClock(words) : true;
}

int OutsideInputs::ClockRunning() {
  if (sound_ && sound_->waits()) return sound_->ClockRunning();
  if (replaying_) {
    const bool* v = answers_.At(at_.sound++);
    return v && *v ? 1 : 0;
  }
  return Answer(sound_ && sound_->ClockRunning() != 0) ? 1 : 0;
}

void OutsideInputs::Advance(double now) {
  if (Forward()) sound_->Advance(now);
}

// Expects the cursors to be at the past moment already.
void OutsideInputs::DropFuture() {
  clock_.Truncate(at_.clock);
  seed_.Truncate(at_.seed);
  answers_.Truncate(at_.sound);
}

void OutsideInputs::DropBefore(const ReadCursors& at) {
  clock_.DropBefore(at.clock);
  seed_.DropBefore(at.seed);
  answers_.DropBefore(at.sound);
}

// The cursors keep counting, so the emptied logs start at them.
void OutsideInputs::Clear() {
  clock_.StartAt(at_.clock);
  seed_.StartAt(at_.seed);
  answers_.StartAt(at_.sound);
}

}  // namespace ovel
