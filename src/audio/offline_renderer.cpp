#include "audio/offline_renderer.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "audio/mixer.h"
#include "audio/pcm_convert.h"
#include "audio/soundfont.h"
#include "midi/tune_file.h"

namespace ovel::audio {
namespace {

constexpr size_t kChunkFrames = 1024;
// A recording in memory; an hour of 16-bit stereo is about 600 MB.
constexpr double kMaxSeconds = 3600;

size_t FrameAt(double seconds) {
  return static_cast<size_t>(std::llround(std::max(0.0, seconds) * Mixer::kSampleRate));
}

std::string At(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f s", seconds);
  return buf;
}

class Renderer {
 public:
  Renderer(SpeechSource& speech, const RenderOptions& options, RenderResult& result)
      : speech_(speech), options_(options), result_(result), scratch_(kChunkFrames * 2) {
    result_.audio = {Mixer::kSampleRate, Mixer::kChannels, {}};
  }

  bool LoadSynth(std::string& error) {
    return mixer_.LoadSynth(FindSoundFont(options_.soundFont), error);
  }

  void Play(const TimedSound& sound) {
    RenderUntil(FrameAt(sound.start));
    switch (sound.kind) {
      case TimedSound::Kind::Tune:
        StartTune(sound);
        break;
      case TimedSound::Kind::Phrase:
        StartPhrase(sound);
        break;
      case TimedSound::Kind::Clock:
        clockWords_.insert(clockWords_.end(), sound.words.begin(), sound.words.end());
        break;
    }
  }

  void Finish() {
    // Finite sounds play to their end, the run's length is filled, a tune that
    // loops until stopped stops with it, and the last notes ring out.
    while (FiniteSoundPlaying() && !Full()) RenderChunk(kChunkFrames);
    RenderUntil(FrameAt(options_.minSeconds));
    mixer_.StopTune();
    const size_t tailEnd = frame_ + FrameAt(options_.tailSeconds);
    while (!mixer_.Quiet() && frame_ < tailEnd && !Full()) RenderChunk(kChunkFrames);
    if (Full()) Warn("the recording stops at its limit of " + At(kMaxSeconds));
  }

 private:
  void Warn(std::string message) { result_.warnings.push_back(std::move(message)); }

  bool Full() const { return frame_ >= FrameAt(kMaxSeconds); }

  bool FiniteSoundPlaying() const {
    return (mixer_.TunePlaying() && !endlessTune_) || mixer_.VoiceBusy() || !clockWords_.empty();
  }

  void StartTune(const TimedSound& sound) {
    const midi::TuneFile file = midi::MusicStringFile(sound.text, options_.props);
    if (!file.Playable()) {
      Warn("tune at " + At(sound.start) + " sounds nothing: \"" + sound.text + "\"");
      return;
    }
    std::string error;
    if (!mixer_.StartTune(file.smf, options_.props.Loops(), error)) {
      Warn("tune at " + At(sound.start) + " not played: " + error);
      return;
    }
    endlessTune_ = options_.props.Loops() == 0;
  }

  void StartPhrase(const TimedSound& sound) {
    std::optional<Pcm> pcm;
    std::string error = "no recording " + sound.text;
    if (sound.isFile)
      pcm = ReadWavFile(sound.text, error);
    else
      pcm = speech_.Find(sound.text);
    if (!pcm) {
      Warn("phrase at " + At(sound.start) + " not played: " + error);
      return;
    }
    lastVoice_ = mixer_.StartVoice(*pcm);
  }

  // The clock worker starts its next word as soon as the last one has ended or
  // was cut off by a phrase.
  void StartNextClockWord() {
    while (!clockWords_.empty() && !mixer_.VoicePlaying(clockVoice_)) {
      const std::string name = ClockWordResource(clockWords_.front());
      clockWords_.pop_front();
      if (std::optional<Pcm> pcm = speech_.Find(name))
        lastVoice_ = clockVoice_ = mixer_.StartVoice(*pcm);
      else
        Warn("clock word not spoken: no recording " + name);
    }
  }

  void RenderUntil(size_t target) {
    while (frame_ < target && !Full()) RenderChunk(target - frame_);
  }

  void RenderChunk(size_t most) {
    StartNextClockWord();
    size_t n = std::min(most, kChunkFrames);
    // Stop exactly where a recording ends, so that the next clock word follows
    // without a gap and the recording ends with the last sound.
    if (const size_t left = mixer_.VoiceFramesLeft(lastVoice_); left > 0) n = std::min(n, left);
    mixer_.Render(scratch_.data(), static_cast<int>(n));
    AppendAsPcm(scratch_.data(), n * Mixer::kChannels, result_.audio.samples);
    frame_ += n;
  }

  SpeechSource& speech_;
  const RenderOptions& options_;
  RenderResult& result_;
  Mixer mixer_;
  std::vector<float> scratch_;
  size_t frame_ = 0;
  std::deque<std::string> clockWords_;
  uint64_t clockVoice_ = 0;  // the clock word sounding (or cut off)
  uint64_t lastVoice_ = 0;   // the recording started last, the only one that can sound
  bool endlessTune_ = false;
};

}  // namespace

bool RenderTimedSounds(const std::vector<TimedSound>& sounds, SpeechSource& speech,
                       const RenderOptions& options, RenderResult& result, std::string& error) {
  Renderer renderer(speech, options, result);
  const bool anyTune = std::any_of(sounds.begin(), sounds.end(), [](const TimedSound& s) {
    return s.kind == TimedSound::Kind::Tune;
  });
  if (anyTune && !renderer.LoadSynth(error)) return false;

  std::vector<TimedSound> ordered = sounds;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TimedSound& a, const TimedSound& b) { return a.start < b.start; });
  for (const TimedSound& sound : ordered) renderer.Play(sound);
  renderer.Finish();
  return true;
}

}  // namespace ovel::audio
