#include "shell/sound_system.h"

#include <atomic>
#include <thread>

#include "audio/audio_engine.h"
#include "audio/audio_sound_output.h"
#include "audio/midi_gen.h"
#include "audio/speech_source.h"

namespace ovelapp {
namespace {
// How often the GUI looks whether the background start is over.
constexpr int kStartPollMs = 50;
}  // namespace

// Declared in the order they must be built; they go in reverse, the output first.
struct SoundSystem::Parts {
  ovel::audio::AudioEngine engine;
  ovel::audio::MidiGen generator{engine};
  ovel::audio::DirectorySpeechSource speech{ovel::audio::DefaultSpeechDirectory()};
  ovel::audio::AudioSoundOutput output{engine, generator, speech};
  std::atomic<bool> started = false;
};

SoundSystem::SoundSystem(QObject* parent) : QObject(parent), parts_(std::make_shared<Parts>()) {
  // The simulator's generator plays with the sustain pedal down.
  parts_->generator.properties().SetSustain(true);
  startPoll_.setInterval(kStartPollMs);
  connect(&startPoll_, &QTimer::timeout, this, [this] {
    if (!parts_->started) return;
    startPoll_.stop();
    ready_ = true;
    emit readyChanged();
  });
}

SoundSystem::~SoundSystem() = default;

void SoundSystem::Start() {
  if (started_) return;
  started_ = true;
  std::thread([parts = parts_] {
    // A missing device or SoundFont is logged once by the engine; either way the
    // output is usable afterwards and answers at once.
    parts->engine.SynthAvailable();
    parts->started = true;
  }).detach();
  startPoll_.start();
}

ovel::SoundOutput* SoundSystem::output() {
  return ready_ ? &parts_->output : nullptr;
}

}  // namespace ovelapp
