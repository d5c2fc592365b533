// Renders everything a headless run made audible into one recording: each
// sound starts at its simulated time, and plays through the same mixer the
// sound card uses (tunes through FluidSynth, phrases and clock words through
// the recording voice, a new recording cutting off the one sounding).
#pragma once

#include <string>
#include <vector>

#include "audio/speech_source.h"
#include "audio/wav.h"
#include "midi/midi_properties.h"

namespace ovel::audio {

struct TimedSound {
  enum class Kind { Tune, Phrase, Clock };
  double start = 0;  // seconds of simulated time
  Kind kind = Kind::Tune;
  std::string text;                // music string, or the phrase's resource name or file path
  bool isFile = false;             // a phrase given by file path
  std::vector<std::string> words;  // clock words, spoken one after another

  static TimedSound Tune(double start, std::string music) {
    return {start, Kind::Tune, std::move(music), false, {}};
  }
  static TimedSound Phrase(double start, std::string name, bool isFile = false) {
    return {start, Kind::Phrase, std::move(name), isFile, {}};
  }
  static TimedSound Clock(double start, std::vector<std::string> words) {
    return {start, Kind::Clock, {}, false, std::move(words)};
  }
};

struct RenderOptions {
  std::string soundFont;       // empty: found at run time
  midi::MidiProperties props;  // the generator's properties for every tune
  double minSeconds = 0;       // at least this long (the run's simulated length)
  double tailSeconds = 2;      // how long the last sound may ring out at most
};

struct RenderResult {
  Pcm audio;  // 44100 Hz stereo
  std::vector<std::string> warnings;
};

// False, with `error`, only when tunes are to be rendered and no SoundFont loads.
bool RenderTimedSounds(const std::vector<TimedSound>& sounds, SpeechSource& speech,
                       const RenderOptions& options, RenderResult& result, std::string& error);

}  // namespace ovel::audio
