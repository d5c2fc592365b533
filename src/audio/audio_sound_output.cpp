#include "audio/audio_sound_output.h"

#include <chrono>

#include "audio/audio_log.h"

namespace ovel::audio {
namespace {

// A word's wait ends at the latest this long after its recording should have
// ended, so a stalled device cannot hold the program forever.
constexpr std::chrono::milliseconds kWaitMargin{2000};
constexpr std::chrono::milliseconds kCancelPoll{50};

}  // namespace

AudioSoundOutput::AudioSoundOutput(AudioEngine& engine, MidiGen& generator, SpeechSource& speech)
    : engine_(engine),
      generator_(generator),
      speech_(speech),
      clock_([this](const std::string& word, const std::atomic<bool>& cancel) {
        SayWord(word, cancel);
      }) {}

bool AudioSoundOutput::PlayTune(const std::string& musicString) {
  return generator_.PlayString(musicString);
}

bool AudioSoundOutput::TunePlaying() {
  return generator_.IsPlaying();
}

void AudioSoundOutput::PlayPhrase(const std::string& name, bool isFile) {
  if (!engine_.OutputAvailable()) return;
  std::optional<Pcm> pcm;
  if (isFile) {
    std::string error;
    pcm = ReadWavFile(name, error);
    if (!pcm) LogOnce("phrase:" + name, "phrase not played: " + error);
  } else {
    pcm = speech_.Find(name);
    if (!pcm) LogOnce("phrase:" + name, "no recording " + name);
  }
  if (pcm) engine_.mixer().StartVoice(*pcm);
}

bool AudioSoundOutput::StartClock(const std::vector<std::string>& words) {
  // The device is opened here rather than on the worker: SDL keeps per-thread
  // state for the threads that call it, which a short-lived worker would leak.
  engine_.OutputAvailable();
  return clock_.Start(words);
}

int AudioSoundOutput::ClockRunning() {
  return clock_.Running();
}

void AudioSoundOutput::SayWord(const std::string& word, const std::atomic<bool>& cancel) {
  if (!engine_.OutputOpen()) return;
  const std::string name = ClockWordResource(word);
  const std::optional<Pcm> pcm = speech_.Find(name);
  if (!pcm) {
    LogOnce("phrase:" + name, "no recording " + name);
    return;
  }
  Mixer& mixer = engine_.mixer();
  const uint64_t id = mixer.StartVoice(*pcm);
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int64_t>(pcm->Seconds() * 1000)) +
                        kWaitMargin;
  while (!cancel && std::chrono::steady_clock::now() < deadline)
    if (mixer.WaitVoiceEnd(id, kCancelPoll)) return;
  if (mixer.VoicePlaying(id)) mixer.StopVoice();
}

}  // namespace ovel::audio
