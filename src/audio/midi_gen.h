// The music generator `MidiGen1` plays through: music strings and single notes
// become Standard MIDI Files that FluidSynth plays on the engine's mixer.
#pragma once

#include <atomic>
#include <string_view>
#include <vector>

#include "audio/audio_engine.h"
#include "midi/midi_properties.h"
#include "midi/music_string.h"
#include "midi/tune_file.h"

namespace ovel::audio {

class MidiGen {
 public:
  explicit MidiGen(AudioEngine& engine) : engine_(engine) {}
  ~MidiGen() { Stop(); }
  MidiGen(const MidiGen&) = delete;
  MidiGen& operator=(const MidiGen&) = delete;

  midi::MidiProperties& properties() { return props_; }
  const midi::MidiProperties& properties() const { return props_; }

  // Starts the tune of a music string, stopping the one playing. False when
  // nothing was started: no sound, or no element of the string sounds.
  bool PlayString(std::string_view music);
  // MIDI note `note` (limited to 0…127) for `Duration` ticks.
  bool PlayNote(int note);
  // `Note` in `Octave`.
  bool Play();
  // Ends the tune; looping stops too.
  void Stop();
  // A tune is playing (in a loop with `Loops` = 0, until Stop).
  bool IsPlaying() const;
  // Sound can be made: the device opens and the SoundFont loads.
  bool MidiAvailable();
  // Selects the output device for later plays; see AudioEngine::SelectDevice.
  bool SetDevice(int device);

  // The elements of the last music string that sounded nothing, and why.
  const std::vector<midi::SkippedElement>& lastSkipped() const { return lastSkipped_; }

 private:
  bool Start(const midi::TuneFile& file);

  AudioEngine& engine_;
  midi::MidiProperties props_;
  std::vector<midi::SkippedElement> lastSkipped_;
  // Refuses a play that comes in (from another thread) while one is starting.
  std::atomic<bool> ready_ = true;
};

}  // namespace ovel::audio
