#pragma once

#include <string>

#include "word_player.h"

namespace timecall {

// Plays WAV files through SDL2's audio output, one device opening per file. Without a usable
// sound device (none present, a bogus SDL_AUDIODRIVER, a stalled server) every Play returns
// false at once or after a bounded wait, and the reason is written to stderr once.
class SdlWavPlayer final : public WordPlayer {
 public:
  SdlWavPlayer();
  ~SdlWavPlayer() override;
  SdlWavPlayer(const SdlWavPlayer&) = delete;
  SdlWavPlayer& operator=(const SdlWavPlayer&) = delete;

  bool Play(const QString& path) override;

 private:
  // Writes a problem to stderr unless it is the same as the previous one, so a missing device
  // is reported once and not for every word.
  void Report(const std::string& problem);

  bool audioReady_ = false;
  std::string lastProblem_;
};

}  // namespace timecall
