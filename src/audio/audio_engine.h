// The program's sound: one mixer on one sound device, opened on first use.
// When the device or the SoundFont is missing the engine says so once in the
// log and reports sound as unavailable; callers then simply do not wait.
#pragma once

#include <mutex>
#include <string>

#include "audio/audio_device.h"
#include "audio/mixer.h"

namespace ovel::audio {

struct AudioSettings {
  std::string soundFont;  // empty: found at run time (see FindSoundFont)
};

class AudioEngine {
 public:
  explicit AudioEngine(AudioSettings settings = {});
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // The device is open (opening it now if needed).
  bool OutputAvailable();
  // The device is open, without trying to open it: for threads that must not
  // start the audio system themselves.
  bool OutputOpen();
  // The device is open and the SoundFont loaded.
  bool SynthAvailable();
  // Selects output device `index` (-1: the default) for what plays next; false
  // when there is no device or `index` is not below their number.
  bool SelectDevice(int index);

  Mixer& mixer() { return mixer_; }

 private:
  AudioSettings settings_;
  std::mutex mutex_;
  Mixer mixer_;  // declared before the device: the callback stops before it goes
  AudioDevice device_;
  int deviceIndex_ = -1;
  int openIndex_ = -1;
  bool deviceFailed_ = false;  // retried only after another device is selected
  bool synthFailed_ = false;
};

}  // namespace ovel::audio
