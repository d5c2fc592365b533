// One mixer for everything audible: the synthesiser's tune plus the recording
// that is sounding. The sound card's callback pulls from it, and the offline
// renderer pulls from it the same way, so a WAV file sounds like the card.
// Thread-safe: every call takes the mixer's lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "audio/tune_synth.h"
#include "audio/wav.h"
#include "audio/wav_voice.h"

namespace ovel::audio {

class Mixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  bool LoadSynth(const std::string& soundFont, std::string& error);
  bool HasSynth() const;

  bool StartTune(std::vector<uint8_t> smf, int loops, std::string& error);
  void StopTune();
  bool TunePlaying() const;

  // Starts a recording, cutting off the one sounding; returns its id.
  uint64_t StartVoice(const Pcm& pcm);
  void StopVoice();
  bool VoicePlaying(uint64_t id) const;
  // Some recording is sounding.
  bool VoiceBusy() const;
  // Frames left of the recording `id`; 0 when it is not the one sounding.
  size_t VoiceFramesLeft(uint64_t id) const;
  // Waits until recording `id` has ended or was cut off; false on timeout.
  bool WaitVoiceEnd(uint64_t id, std::chrono::milliseconds timeout);

  // Fills `frames` interleaved stereo frames.
  void Render(float* out, int frames);
  // Nothing sounds: no tune, no recording, no ringing note.
  bool Quiet() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable voiceEnded_;
  TuneSynth synth_;
  WavVoice voice_;
};

}  // namespace ovel::audio
