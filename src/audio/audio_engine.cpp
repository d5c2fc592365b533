/*
 * Opens the device and loads the SoundFont on the first query that needs them, and remembers a
 * failure so that later queries return at once. SelectDevice only records the wanted index; the
 * next OutputAvailable call that finds the mixer quiet, or no device open, acts on it.
 */
#include "audio/audio_engine.h"

#include "audio/audio_log.h"
#include "audio/soundfont.h"

namespace ovel::audio {

AudioEngine::AudioEngine(AudioSettings settings) : settings_(std::move(settings)) {}

AudioEngine::~AudioEngine() {
  device_.Close();
}

bool AudioEngine::OutputAvailable() {
  std::lock_guard lock(mutex_);
  // A newly selected device takes over once nothing is playing on the old one.
  if (device_.IsOpen() && (openIndex_ == deviceIndex_ || !mixer_.Quiet())) return true;
  if (deviceFailed_) return false;
  std::string error;
  if (!device_.Open(deviceIndex_, mixer_, error)) {
    deviceFailed_ = true;
    LogOnce("device", error + "; music and speech are silent");
    return false;
  }
  openIndex_ = deviceIndex_;
  return true;
}

bool AudioEngine::OutputOpen() {
  std::lock_guard lock(mutex_);
  return device_.IsOpen();
}

bool AudioEngine::SynthAvailable() {
  // Called before locking, because OutputAvailable takes mutex_ itself and one thread must not
  // lock a std::mutex twice.
  if (!OutputAvailable()) return false;
  std::lock_guard lock(mutex_);
  if (synthFailed_) return false;
  if (mixer_.HasSynth()) return true;
  std::string error;
  if (!mixer_.LoadSynth(FindSoundFont(settings_.soundFont), error)) {
    synthFailed_ = true;
    LogOnce("soundfont", error + "; music is silent");
    return false;
  }
  return true;
}

bool AudioEngine::SelectDevice(int index) {
  const int count = AudioDevice::Count();
  if (count <= 0 || index >= count) return false;
  std::lock_guard lock(mutex_);
  deviceIndex_ = index < 0 ? -1 : index;
  deviceFailed_ = false;
  return true;
}

}  // namespace ovel::audio
