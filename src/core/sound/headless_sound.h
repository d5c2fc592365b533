// A sound output without a sound card: it follows simulated time, so a tune or an
// announcement lasts as long as it would sound, and it records what was started.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/sound_output.h"

namespace ovel {

enum class SoundKind { Tune, Phrase, Clock };
const char* SoundKindName(SoundKind kind);  // "tune", "phrase", "clock"

struct StartedSound {
  uint64_t tick = 0;  // the tick during which it started
  double time = 0.0;  // simulated seconds at its start
  SoundKind kind = SoundKind::Tune;
  std::string text;  // music string, phrase resource name, or phrase file; empty for a clock
  std::vector<std::string> words;  // the clock's words
};

class HeadlessSound : public SoundOutput {
 public:
  // Seconds a music string sounds for.
  using TuneLength = std::function<double(const std::string& musicString)>;

  explicit HeadlessSound(TuneLength tuneLength, double clockWordSeconds = 0.6);

  bool PlayTune(const std::string& musicString) override;
  bool TunePlaying() override;
  void PlayPhrase(const std::string& name, bool isFile) override;
  bool StartClock(const std::vector<std::string>& words) override;
  int ClockRunning() override;
  void Advance(double now) override { now_ = now; }
  std::optional<SoundWaits> waits() const override;
  void SetWaits(const SoundWaits& w) override;

  // The tick the next sounds are started in (for the record).
  void SetTick(uint64_t tick) { tick_ = tick; }
  // Takes the tick from this counter instead (a simulator's tick count), so that the
  // sounds a rewind's replay starts again carry their own ticks. Null: SetTick's.
  void FollowTicks(const uint64_t* ticks) { ticks_ = ticks; }
  const std::vector<StartedSound>& started() const { return started_; }

 private:
  void Record(SoundKind kind, std::string text, std::vector<std::string> words = {});
  bool Before(double end) const;

  TuneLength tuneLength_;
  double wordSeconds_;
  double now_ = 0.0;
  uint64_t tick_ = 0;
  const uint64_t* ticks_ = nullptr;
  double tuneEnd_ = 0.0;
  // The running announcement: its start and word count; a phrase that cuts a word
  // off moves the remaining words earlier.
  double clockEnd_ = 0.0;
  double clockStart_ = 0.0;
  size_t clockWords_ = 0;
  std::vector<StartedSound> started_;
};

}  // namespace ovel
