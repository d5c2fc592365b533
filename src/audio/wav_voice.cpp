/*
 * Plays one mono buffer through a read position that never passes its end, so FramesLeft cannot
 * wrap below zero.
 */
#include "audio/wav_voice.h"

#include <algorithm>

namespace ovel::audio {

uint64_t WavVoice::Start(std::vector<float> samples) {
  samples_ = std::move(samples);
  position_ = 0;
  return ++id_;
}

// The id stays, yet Playing turns false for it.
void WavVoice::Stop() {
  position_ = samples_.size();
}

void WavVoice::MixInto(float* out, int frames) {
  const size_t n = std::min(static_cast<size_t>(frames), FramesLeft());
  for (size_t i = 0; i < n; ++i) {
    const float s = samples_[position_ + i];
    out[2 * i] += s;
    out[2 * i + 1] += s;
  }
  position_ += n;
}

}  // namespace ovel::audio
