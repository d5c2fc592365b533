#include "sound/headless_sound.h"

#include <cmath>
#include <utility>

namespace ovel {
namespace {
// Simulated time adds up tick lengths; a sound that should end exactly on a tick
// must not linger one more tick because of rounding.
constexpr double kSlack = 1e-9;
}  // namespace

const char* SoundKindName(SoundKind kind) {
  switch (kind) {
    case SoundKind::Tune:
      return "tune";
    case SoundKind::Phrase:
      return "phrase";
    case SoundKind::Clock:
      return "clock";
  }
  return "?";
}

HeadlessSound::HeadlessSound(TuneLength tuneLength, double clockWordSeconds)
    : tuneLength_(std::move(tuneLength)), wordSeconds_(clockWordSeconds) {}

bool HeadlessSound::Before(double end) const {
  return now_ < end - kSlack;
}

bool HeadlessSound::PlayTune(const std::string& musicString) {
  double seconds = tuneLength_ ? tuneLength_(musicString) : 0.0;
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  tuneEnd_ = now_ + seconds;
  Record(SoundKind::Tune, musicString);
  return true;
}

bool HeadlessSound::TunePlaying() {
  return Before(tuneEnd_);
}

void HeadlessSound::PlayPhrase(const std::string& name, bool isFile) {
  // Only one recording sounds at a time: a phrase cuts off the clock word that is
  // sounding, and the announcement goes on with its next word.
  if (ClockRunning()) {
    const double elapsed = now_ - clockStart_;
    const auto current = static_cast<size_t>(std::floor(elapsed / wordSeconds_ + kSlack));
    const size_t remaining = clockWords_ > current + 1 ? clockWords_ - current - 1 : 0;
    clockEnd_ = now_ + static_cast<double>(remaining) * wordSeconds_;
    clockStart_ = now_ - static_cast<double>(current + 1) * wordSeconds_;
  }
  Record(SoundKind::Phrase, name);
}

bool HeadlessSound::StartClock(const std::vector<std::string>& words) {
  if (ClockRunning()) return false;
  clockStart_ = now_;
  clockWords_ = words.size();
  clockEnd_ = now_ + static_cast<double>(words.size()) * wordSeconds_;
  Record(SoundKind::Clock, "", words);
  return true;
}

int HeadlessSound::ClockRunning() {
  return Before(clockEnd_) ? 1 : 0;
}

void HeadlessSound::Record(SoundKind kind, std::string text, std::vector<std::string> words) {
  started_.push_back({ticks_ ? *ticks_ : tick_, now_, kind, std::move(text), std::move(words)});
}

std::optional<SoundWaits> HeadlessSound::waits() const {
  return SoundWaits{now_, tuneEnd_, clockEnd_, clockStart_, clockWords_, tick_, started_.size()};
}

void HeadlessSound::SetWaits(const SoundWaits& w) {
  now_ = w.now;
  tuneEnd_ = w.tuneEnd;
  clockEnd_ = w.clockEnd;
  clockStart_ = w.clockStart;
  clockWords_ = static_cast<size_t>(w.clockWords);
  tick_ = w.tick;
  if (w.started < started_.size()) started_.resize(static_cast<size_t>(w.started));
}

}  // namespace ovel
