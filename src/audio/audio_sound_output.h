// The interpreter's sound statements on the real sound card: tunes through the
// music generator, phrases and clock words through the mixer's recording voice.
#pragma once

#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "audio/clock_announcer.h"
#include "audio/midi_gen.h"
#include "audio/speech_source.h"
#include "sound/sound_output.h"

namespace ovel::audio {

class AudioSoundOutput : public SoundOutput {
 public:
  AudioSoundOutput(AudioEngine& engine, MidiGen& generator, SpeechSource& speech);

  bool PlayTune(const std::string& musicString) override;
  bool TunePlaying() override;
  void PlayPhrase(const std::string& name, bool isFile) override;
  bool StartClock(const std::vector<std::string>& words) override;
  int ClockRunning() override;

 private:
  // Plays a recording to its end (or until cut off or cancelled).
  void SayWord(const std::string& word, const std::atomic<bool>& cancel);

  AudioEngine& engine_;
  MidiGen& generator_;
  SpeechSource& speech_;
  ClockAnnouncer clock_;  // last: its worker uses the members above
};

}  // namespace ovel::audio
