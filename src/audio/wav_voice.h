// The one recording that sounds at a time: a phrase or a clock word. Starting
// another cuts it off, as the system's own sound player does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovel::audio {

class WavVoice {
 public:
  // Starts mono samples at the mixer's rate; returns the new recording's id.
  uint64_t Start(std::vector<float> samples);
  void Stop();
  // True while the recording `id` is the one sounding and has samples left.
  bool Playing(uint64_t id) const { return id == id_ && Busy(); }
  bool Busy() const { return position_ < samples_.size(); }
  uint64_t CurrentId() const { return id_; }
  size_t FramesLeft() const { return samples_.size() - position_; }

  // Adds the next `frames` samples to both channels of interleaved stereo `out`.
  void MixInto(float* out, int frames);

 private:
  std::vector<float> samples_;
  size_t position_ = 0;
  uint64_t id_ = 0;
};

}  // namespace ovel::audio
