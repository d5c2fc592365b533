// What the page's sound needs from the library: a tune as the Standard MIDI File the
// desktop program's synthesiser plays (the page's own synthesiser reads its notes).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "midi/tune_file.h"

namespace {
std::vector<uint8_t>& Smf() {
  static std::vector<uint8_t> smf;
  return smf;
}
}  // namespace

extern "C" {

// The Standard MIDI File of a music string, played as the runner renders it (sustain pedal
// down); empty when nothing sounds. ovel_tune_smf_size tells its length.
EMSCRIPTEN_KEEPALIVE const uint8_t* ovel_tune_smf(const char* music) {
  ovel::midi::MidiProperties props;
  props.SetSustain(true);
  Smf() = ovel::midi::MusicStringFile(music, props).smf;
  return Smf().data();
}

EMSCRIPTEN_KEEPALIVE int ovel_tune_smf_size() {
  return static_cast<int>(Smf().size());
}

}  // extern "C"
