// Measures what a rendered recording sounds like: the pitch of a steady tone
// (by autocorrelation) and the loudness of a stretch.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/wav.h"

namespace ovel::audio::testing {

// Channels averaged, frames [from, to) (clipped to the recording).
inline std::vector<double> MonoStretch(const Pcm& pcm, double fromSeconds, double toSeconds) {
  const auto frames = static_cast<long>(pcm.Frames());
  const long from = std::clamp(std::lround(fromSeconds * pcm.sampleRate), 0L, frames);
  const long to = std::clamp(std::lround(toSeconds * pcm.sampleRate), from, frames);
  std::vector<double> mono;
  for (long f = from; f < to; ++f) {
    double sum = 0;
    for (int c = 0; c < pcm.channels; ++c)
      sum += pcm.samples[static_cast<size_t>(f * pcm.channels + c)];
    mono.push_back(sum / (32768.0 * pcm.channels));
  }
  return mono;
}

inline double Rms(const std::vector<double>& x) {
  double sum = 0;
  for (double v : x) sum += v * v;
  return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// The fundamental frequency of a periodic stretch between 40 and 1000 Hz; 0
// when there is no clear period. The first autocorrelation peak close to the
// strongest one is the period, so strong overtones do not fool it.
inline double PitchHz(const std::vector<double>& x, int sampleRate) {
  const int minLag = sampleRate / 1000;
  const int maxLag = sampleRate / 40;
  const auto n = static_cast<int>(x.size());
  if (n < 2 * maxLag) return 0;
  const int window = n - maxLag;
  auto energy = [&](int offset) {
    double e = 0;
    for (int i = 0; i < window; ++i)
      e += x[static_cast<size_t>(offset + i)] * x[static_cast<size_t>(offset + i)];
    return e;
  };
  const double e0 = energy(0);
  if (e0 <= 0) return 0;
  std::vector<double> r(static_cast<size_t>(maxLag + 2), 0.0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double sum = 0;
    for (int i = 0; i < window; ++i)
      sum += x[static_cast<size_t>(i)] * x[static_cast<size_t>(i + lag)];
    const double el = energy(lag);
    r[static_cast<size_t>(lag)] = el > 0 ? sum / std::sqrt(e0 * el) : 0;
    if (lag <= maxLag) best = std::max(best, r[static_cast<size_t>(lag)]);
  }
  if (best < 0.5) return 0;
  for (int lag = minLag + 1; lag <= maxLag; ++lag) {
    const double prev = r[static_cast<size_t>(lag - 1)];
    const double here = r[static_cast<size_t>(lag)];
    const double next = r[static_cast<size_t>(lag + 1)];
    if (here >= 0.85 * best && here >= prev && here >= next) {
      // Parabola through the three points around the peak.
      const double denom = prev - 2 * here + next;
      const double shift = denom != 0 ? 0.5 * (prev - next) / denom : 0;
      return sampleRate / (lag + shift);
    }
  }
  return 0;
}

// Equal temperament with MIDI note 69 at 440 Hz.
inline double MidiNoteHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

}  // namespace ovel::audio::testing
