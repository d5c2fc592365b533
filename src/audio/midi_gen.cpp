/*
 * Turns music strings and single notes into tune files for the engine's mixer. The play methods
 * check that sound is available before they build a file, then meet in Start, which replaces the
 * current tune.
 */
#include "audio/midi_gen.h"

#include "audio/audio_log.h"
#include "midi/note_tune.h"

namespace ovel::audio {

bool MidiGen::PlayString(std::string_view music) {
  if (!MidiAvailable()) return false;
  midi::TuneFile file = midi::MusicStringFile(music, props_);
  lastSkipped_ = std::move(file.skipped);
  return Start(file);
}

bool MidiGen::PlayNote(int note) {
  if (!MidiAvailable()) return false;
  lastSkipped_.clear();
  return Start(midi::NoteFile(note, props_));
}

bool MidiGen::Play() {
  return PlayNote(midi::PlayedNote(props_));
}

bool MidiGen::Start(const midi::TuneFile& file) {
  bool expected = true;
  // Tests and clears the flag in one step, so of two simultaneous calls one returns false and
  // leaves the mixer alone.
  if (!ready_.compare_exchange_strong(expected, false)) return false;
  // A file that is not playable still ends the current tune.
  engine_.mixer().StopTune();
  bool started = false;
  if (file.Playable()) {
    std::string error;
    started = engine_.mixer().StartTune(file.smf, props_.Loops(), error);
    if (!started) Log("tune not played: " + error);
  }
  ready_ = true;
  return started;
}

void MidiGen::Stop() {
  engine_.mixer().StopTune();
}

bool MidiGen::IsPlaying() const {
  return engine_.mixer().TunePlaying();
}

bool MidiGen::MidiAvailable() {
  return engine_.SynthAvailable();
}

bool MidiGen::SetDevice(int device) {
  return engine_.SelectDevice(device);
}

}  // namespace ovel::audio
