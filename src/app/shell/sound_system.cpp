#include "shell/sound_system.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "audio/audio_engine.h"
#include "audio/audio_sound_output.h"
#include "audio/midi_gen.h"
#include "audio/speech_source.h"

namespace ovelapp {

// Declared in the order they must be built; they go in reverse, the output first.
struct SoundSystem::Parts {
  ovel::audio::AudioEngine engine;
  ovel::audio::MidiGen generator{engine};
  ovel::audio::DirectorySpeechSource speech{ovel::audio::DefaultSpeechDirectory()};
  ovel::audio::AudioSoundOutput output{engine, generator, speech};
  std::mutex mutex;
  std::atomic<bool> stop{false};  // leaving: what has not begun yet is skipped
  SoundSystem* owner = nullptr;   // told when the start is over; cleared when it goes
};

SoundSystem::SoundSystem(QObject* parent) : QObject(parent), parts_(std::make_shared<Parts>()) {
  // The simulator's generator plays with the sustain pedal down.
  parts_->generator.properties().SetSustain(true);
  parts_->owner = this;
}

SoundSystem::~SoundSystem() {
  {
    std::lock_guard lock(parts_->mutex);
    parts_->owner = nullptr;
    parts_->stop = true;
  }
  // The start is never left running on its own: leaving waits for the step under way
  // (opening the device, or loading the SoundFont when the device opened) and skips
  // the rest.
  if (starter_.joinable()) starter_.join();
}

void SoundSystem::Start() {
  if (started_) return;
  started_ = true;
  starter_ = std::thread([parts = parts_] {
    // A missing device or SoundFont is logged once by the engine; either way the
    // output is usable afterwards and answers at once.
    if (parts->engine.OutputAvailable() && !parts->stop) parts->engine.SynthAvailable();
    std::lock_guard lock(parts->mutex);
    // Queued to the GUI thread; the owner cannot go away while the lock is held, and
    // an event still queued when it does goes with it.
    if (SoundSystem* owner = parts->owner)
      QMetaObject::invokeMethod(
          owner,
          [owner] {
            owner->ready_ = true;
            emit owner->readyChanged();
          },
          Qt::QueuedConnection);
  });
}

ovel::SoundOutput* SoundSystem::output() {
  return ready_ ? &parts_->output : nullptr;
}

}  // namespace ovelapp
