#include "audio/wav.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "audio/sdl_thread_storage.h"
#include "project/project_file.h"

namespace ovel::audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr int kMaxSampleRate = 1000000;

// Lowest byte first, as RIFF requires, whatever the host's byte order: 44100 (0xAC44) goes out as
// 44 AC 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// SDL's WAV reader hands back its own buffer; this frees it however the reading ends.
struct SdlBuffer {
  // Stays null when loading fails, which SDL_FreeWAV accepts.
  Uint8* data = nullptr;
  ~SdlBuffer() { SDL_FreeWAV(data); }
};

std::string SdlReason() {
  const char* reason = SDL_GetError();
  return reason && *reason ? reason : "unknown error";
}

// Whole frames of SDL's samples as 16-bit signed ones. 8- and 16-bit samples (the usual
// recordings) are taken over exactly; other formats go through SDL's converter.
bool ToSigned16(const SDL_AudioSpec& layout, std::span<const Uint8> data,
                std::vector<int16_t>& samples, std::string& error) {
  // DecodeWav has already refused layouts with fewer than one channel, so the division below has a
  // nonzero divisor.
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(layout.format) / 8) *
                            static_cast<size_t>(layout.channels);
  // Rounds down to complete frames: with 4-byte frames, 10 bytes of data keep 8.
  const std::span<const Uint8> whole = data.first(data.size() / frameBytes * frameBytes);
  if (layout.format == AUDIO_U8) {
    samples.resize(whole.size());
    // Unsigned bytes centre on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    for (size_t i = 0; i < whole.size(); ++i)
      samples[i] = static_cast<int16_t>((whole[i] - 128) * 256);
    return true;
  }
  if (layout.format == AUDIO_S16SYS) {
    samples.resize(whole.size() / 2);
    std::memcpy(samples.data(), whole.data(), samples.size() * 2);
    return true;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq, AUDIO_S16SYS,
                        layout.channels, layout.freq) < 0) {
    error = "unsupported sample format: " + SdlReason();
    return false;
  }
  cvt.len = static_cast<int>(whole.size());
  // SDL converts in place and may widen the data on the way, so the buffer needs len times
  // len_mult bytes, not just the input's size.
  std::vector<Uint8> work(whole.size() * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(whole.begin(), whole.end(), work.begin());
  cvt.buf = work.data();
  if (cvt.len > 0 && SDL_ConvertAudio(&cvt) < 0) {
    error = "cannot convert the samples: " + SdlReason();
    return false;
  }
  // len_cvt is the size after conversion, often less than the work buffer: 32-bit samples shrink
  // to half their bytes.
  samples.resize(static_cast<size_t>(cvt.len_cvt) / 2);
  std::memcpy(samples.data(), work.data(), samples.size() * 2);
  return true;
}

}  // namespace

std::optional<Pcm> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
  // SDL reads every common WAVE encoding (integer PCM of 8 to 32 bits, float, A-law,
  // mu-law, MS and IMA ADPCM); what it refuses comes back with SDL's reason. A data chunk
  // cut short keeps its whole frames (recorders that stop early).
  const SdlThreadStorage released;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  // SDL takes the size as an int, so longer input is offered only up to the largest int.
  SDL_RWops* in = SDL_RWFromConstMem(
      bytes.data(),
      static_cast<int>(std::min<size_t>(bytes.size(), std::numeric_limits<int>::max())));
  if (!in) {
    error = "cannot be read: " + SdlReason();
    return std::nullopt;
  }
  SDL_AudioSpec layout{};
  // Declared after the thread storage guard, so it is freed before that guard's cleanup runs.
  SdlBuffer buffer;
  Uint32 length = 0;
  // The 1 makes SDL close `in` on success and failure alike; closing it here as well would free it
  // twice.
  if (!SDL_LoadWAV_RW(in, 1, &layout, &buffer.data, &length)) {
    error = "not a usable WAVE file: " + SdlReason();
    return std::nullopt;
  }
  if (layout.channels < 1 || layout.freq < 1 || layout.freq > kMaxSampleRate) {
    error = "unsupported layout (" + std::to_string(layout.channels) + " channels, " +
            std::to_string(layout.freq) + " Hz)";
    return std::nullopt;
  }

  Pcm pcm;
  pcm.sampleRate = layout.freq;
  pcm.channels = layout.channels;
  if (!ToSigned16(layout, std::span<const Uint8>(buffer.data, length), pcm.samples, error))
    return std::nullopt;
  return pcm;
}

std::optional<Pcm> ReadWavFile(const std::string& path, std::string& error) {
  // Only a regular file of a recording's size: a FIFO or a device never ends, and a file
  // of a gigabyte would be read whole before anything could say it is none.
  std::string text;
  if (!ReadWholeFile(path, text, error, kMaxWavBytes, "a phrase recording")) return std::nullopt;
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  std::optional<Pcm> pcm = DecodeWav(std::span<const uint8_t>(data, text.size()), error);
  if (!pcm) error = path + ": " + error;
  return pcm;
}

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
  const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  const auto channels = static_cast<uint16_t>(pcm.channels);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk, 8
  // for the data chunk's header, then the samples. 100 stereo frames make 400 data bytes, 436 here
  // and a file of 444.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, static_cast<uint32_t>(pcm.sampleRate));
  Put32(out, static_cast<uint32_t>(pcm.sampleRate) * channels * 2);  // bytes per second
  Put16(out, static_cast<uint16_t>(channels * 2));                   // bytes per frame
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : pcm.samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

bool WriteWavFile(const std::string& path, const Pcm& pcm, std::string& error) {
  const std::vector<uint8_t> bytes = EncodeWav(pcm);
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

}  // namespace ovel::audio
