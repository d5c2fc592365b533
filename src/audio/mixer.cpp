/*
 * Combines the synthesizer's tune and one recorded voice into the output buffer. One mutex guards
 * both sources, so control calls and Render take turns. A voice that runs out, is stopped or is
 * replaced is signalled through voiceEnded_, on which WaitVoiceEnd sleeps.
 */
#include "audio/mixer.h"

#include <algorithm>

#include "audio/pcm_convert.h"

namespace ovel::audio {

bool Mixer::LoadSynth(const std::string& soundFont, std::string& error) {
  std::lock_guard lock(mutex_);
  return synth_.Load(soundFont, kSampleRate, error);
}

bool Mixer::HasSynth() const {
  std::lock_guard lock(mutex_);
  return synth_.Loaded();
}

bool Mixer::StartTune(std::vector<uint8_t> smf, int loops, std::string& error) {
  std::lock_guard lock(mutex_);
  return synth_.Start(std::move(smf), loops, error);
}

void Mixer::StopTune() {
  std::lock_guard lock(mutex_);
  synth_.Stop();
}

bool Mixer::TunePlaying() const {
  std::lock_guard lock(mutex_);
  return synth_.Playing();
}

uint64_t Mixer::StartVoice(const Pcm& pcm) {
  // Converted before locking, so a long recording does not hold up Render, which needs the same
  // mutex.
  std::vector<float> samples = ToMonoFloat(pcm, kSampleRate);
  uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = voice_.Start(std::move(samples));
  }
  voiceEnded_.notify_all();  // the one cut off has ended
  return id;
}

void Mixer::StopVoice() {
  {
    std::lock_guard lock(mutex_);
    voice_.Stop();
  }
  voiceEnded_.notify_all();
}

bool Mixer::VoicePlaying(uint64_t id) const {
  std::lock_guard lock(mutex_);
  return voice_.Playing(id);
}

bool Mixer::VoiceBusy() const {
  std::lock_guard lock(mutex_);
  return voice_.Busy();
}

size_t Mixer::VoiceFramesLeft(uint64_t id) const {
  std::lock_guard lock(mutex_);
  return voice_.Playing(id) ? voice_.FramesLeft() : 0;
}

bool Mixer::WaitVoiceEnd(uint64_t id, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The condition is tested before sleeping, so a voice that has already ended returns true at
  // once; false means it was still playing at the timeout.
  return voiceEnded_.wait_for(lock, timeout, [&] { return !voice_.Playing(id); });
}

void Mixer::Render(float* out, int frames) {
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    if (synth_.Quiet())
      std::fill(out, out + kChannels * frames, 0.0f);
    else
      synth_.Render(out, frames);
    // Compared with the state after mixing, so waiters are woken only by the block in which the
    // voice runs out.
    const bool wasBusy = voice_.Busy();
    voice_.MixInto(out, frames);
    ended = wasBusy && !voice_.Busy();
  }
  if (ended) voiceEnded_.notify_all();
}

bool Mixer::Quiet() const {
  std::lock_guard lock(mutex_);
  return synth_.Quiet() && !voice_.Busy();
}

}  // namespace ovel::audio
