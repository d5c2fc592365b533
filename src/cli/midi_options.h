// Command-line options that set the music generator's properties.
#pragma once

#include <optional>
#include <string>

#include "midi/midi_properties.h"

namespace CLI {
class App;
}

namespace ovelcli {

struct MidiOptions {
  std::optional<int> volume, pan, reverb, chorus, modulation, pitchBend, pbDelay, pbDuration,
      duration, note, octave, channel, loops;
  std::optional<std::string> instrument;  // number or name ("40", "violin", "mgViolin")
  bool sustain = false;

  void AddTo(CLI::App& app);
  // Sets the given properties; values outside a property's range take the
  // nearer bound with a warning on stderr. False for an unknown instrument.
  bool ApplyTo(ovel::midi::MidiProperties& props, std::string& error) const;
};

}  // namespace ovelcli
