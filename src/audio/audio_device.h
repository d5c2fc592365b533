// The sound card, through SDL2 audio: its callback pulls the mixer.
#pragma once

#include <cstdint>
#include <string>

namespace ovel::audio {

class Mixer;

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Number of output devices SDL can list; 0 when audio cannot start at all.
  static int Count();

  // Opens output device `index` (-1: the system's default) and starts pulling
  // `mixer`. Fails cleanly, with the reason in `error`, when there is no device.
  bool Open(int index, Mixer& mixer, std::string& error);
  void Close();
  bool IsOpen() const { return device_ != 0; }

 private:
  uint32_t device_ = 0;
};

}  // namespace ovel::audio
