/*
 * Converts on both sides of the mixer: recordings go in as mono floats at its rate, and mixed
 * floats come out as 16-bit samples.
 */
#include "audio/pcm_convert.h"

#include <algorithm>
#include <cmath>

namespace ovel::audio {

std::vector<float> ToMonoFloat(const Pcm& pcm, int rate) {
  const size_t frames = pcm.Frames();
  if (frames == 0 || rate <= 0 || pcm.sampleRate <= 0) return {};
  std::vector<float> mono(frames);
  const auto channels = static_cast<size_t>(pcm.channels);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (size_t c = 0; c < channels; ++c) sum += pcm.samples[f * channels + c];
    mono[f] = sum / (32768.0f * static_cast<float>(channels));
  }
  if (pcm.sampleRate == rate) return mono;

  // Source frames per output frame: 22050 Hz to 44100 Hz gives 0.5, so 100 frames become 200.
  const double step = static_cast<double>(pcm.sampleRate) / rate;
  const auto outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / step));
  std::vector<float> out(outFrames);
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto left = static_cast<size_t>(at);
    // The last output position in that example is 99.5, and there is no frame 100, so frame 99 is
    // held instead of reading past the end.
    const size_t right = std::min(left + 1, frames - 1);
    const auto t = static_cast<float>(at - static_cast<double>(left));
    out[i] = mono[left] + (mono[right] - mono[left]) * t;
  }
  return out;
}

void AppendAsPcm(const float* samples, size_t count, std::vector<int16_t>& out) {
  out.reserve(out.size() + count);
  for (size_t i = 0; i < count; ++i)
    out.push_back(
        static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f)));
}

}  // namespace ovel::audio
