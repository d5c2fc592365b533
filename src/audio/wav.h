// WAVE files: reading the recorded phrases and writing rendered sound.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ovel::audio {

// 16-bit samples, channels interleaved.
struct Pcm {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
};

// Uncompressed PCM with 8 or 16 bits per sample, any channel count.
std::optional<Pcm> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
// The largest recording read: minutes of CD-quality sound.
inline constexpr size_t kMaxWavBytes = 64u << 20;
// Refuses anything but a regular file of at most kMaxWavBytes, with the reason.
std::optional<Pcm> ReadWavFile(const std::string& path, std::string& error);

std::vector<uint8_t> EncodeWav(const Pcm& pcm);
bool WriteWavFile(const std::string& path, const Pcm& pcm, std::string& error);

}  // namespace ovel::audio
