#include "midi/smf_writer.h"

#include "midi/tune.h"

namespace ovel::midi {
namespace {

void Append32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Append16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// Variable-length quantity: 7 bits per byte, most significant first, the high
// bit set on every byte but the last.
void AppendVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (n > 1) out.push_back(bytes[--n] | 0x80);
  out.push_back(bytes[0]);
}

bool HasTwoDataBytes(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind != 0xC0 && kind != 0xD0;
}

}  // namespace

std::vector<uint8_t> WriteSmf(const std::vector<StreamEvent>& stream) {
  std::vector<uint8_t> track;
  // Tempo meta event, so that players agree on 10 ms per tick.
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
  track.push_back(static_cast<uint8_t>(kMicrosPerQuarter >> 16));
  track.push_back(static_cast<uint8_t>(kMicrosPerQuarter >> 8));
  track.push_back(static_cast<uint8_t>(kMicrosPerQuarter));
  for (const StreamEvent& e : stream) {
    AppendVarLen(track, e.delta);
    track.push_back(e.status);
    track.push_back(e.data1);
    if (HasTwoDataBytes(e.status)) track.push_back(e.data2);
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});  // end of track

  std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
  Append32(out, 6);
  Append16(out, 0);  // format 0
  Append16(out, 1);  // one track
  Append16(out, kTicksPerQuarter);
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  Append32(out, static_cast<uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

}  // namespace ovel::midi
