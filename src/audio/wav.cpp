#include "audio/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "project/project_file.h"

namespace ovel::audio {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

bool ReadFormat(std::span<const uint8_t> chunk, Format& f, std::string& error) {
  if (chunk.size() < 16) {
    error = "format chunk too short";
    return false;
  }
  f.tag = Read16(&chunk[0]);
  f.channels = Read16(&chunk[2]);
  f.sampleRate = static_cast<int>(Read32(&chunk[4]));
  f.bits = Read16(&chunk[14]);
  // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format GUID.
  if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = Read16(&chunk[24]);
  if (f.tag != kFormatPcm) {
    error = "not uncompressed PCM (format " + std::to_string(f.tag) + ")";
    return false;
  }
  if (f.channels < 1 || f.sampleRate < 1 || f.sampleRate > 1000000 ||
      (f.bits != 8 && f.bits != 16)) {
    error = "unsupported PCM layout (" + std::to_string(f.channels) + " channels, " +
            std::to_string(f.bits) + " bits, " + std::to_string(f.sampleRate) + " Hz)";
    return false;
  }
  return true;
}

}  // namespace

std::optional<Pcm> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  Format format;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint32_t size = Read32(&bytes[pos + 4]);
    const size_t begin = pos + 8;
    // A truncated last chunk keeps what is there (recorders that stop early).
    const size_t length = std::min<size_t>(size, bytes.size() - begin);
    const std::span<const uint8_t> chunk = bytes.subspan(begin, length);
    if (std::memcmp(&bytes[pos], "fmt ", 4) == 0) {
      if (!ReadFormat(chunk, format, error)) return std::nullopt;
      haveFormat = true;
    } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
      if (!haveFormat) {
        error = "data before the format chunk";
        return std::nullopt;
      }
      Pcm pcm;
      pcm.sampleRate = format.sampleRate;
      pcm.channels = format.channels;
      const size_t bytesPerFrame = static_cast<size_t>(format.channels * format.bits / 8);
      const size_t frames = chunk.size() / bytesPerFrame;
      pcm.samples.resize(frames * static_cast<size_t>(format.channels));
      for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = format.bits == 8 ? static_cast<int16_t>((chunk[i] - 128) * 256)
                                          : static_cast<int16_t>(Read16(&chunk[2 * i]));
      return pcm;
    }
    pos = begin + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

std::optional<Pcm> ReadWavFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return std::nullopt;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  std::optional<Pcm> pcm = DecodeWav(bytes, error);
  if (!pcm) error = path + ": " + error;
  return pcm;
}

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
  const auto dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  const auto channels = static_cast<uint16_t>(pcm.channels);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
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
