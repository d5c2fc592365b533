// `ovelsimu-cli run ... --audio OUT.wav`: everything the run made audible
// (tunes, phrases, clock words), rendered at the simulated times it started.
#include <CLI/CLI.hpp>

#include "audio_wav.h"
#include "session.h"
#include "sound/headless_sound.h"

namespace ovelcli {
namespace {

struct AudioOptions {
  std::string path;  // --audio
  std::string soundFont;
};

// Phrases are recorded by resource name ("M_05WAV") or, for the user's own
// files, by path; a resource name never holds a dot or a folder.
bool IsFilePath(const std::string& text) {
  return text.find_first_of("./\\") != std::string::npos;
}

ovel::audio::TimedSound FromStarted(const ovel::StartedSound& s) {
  using ovel::audio::TimedSound;
  switch (s.kind) {
    case ovel::SoundKind::Tune:
      return TimedSound::Tune(s.time, s.text);
    case ovel::SoundKind::Phrase:
      return TimedSound::Phrase(s.time, s.text, IsFilePath(s.text));
    case ovel::SoundKind::Clock:
      break;
  }
  return TimedSound::Clock(s.time, s.words);
}

bool Finish(const AudioOptions& o, Session& s, std::string& error) {
  if (o.path.empty()) return true;
  const ovel::HeadlessSound* headless = s.headless.get();
  if (!headless) {
    error = "--audio needs the run's sound (it cannot be combined with --no-sound)";
    return false;
  }
  std::vector<ovel::audio::TimedSound> sounds;
  for (const ovel::StartedSound& started : headless->started())
    sounds.push_back(FromStarted(started));
  ovel::audio::RenderOptions options;
  options.soundFont = o.soundFont;
  options.minSeconds = s.now;
  // The simulator's generator plays with the sustain pedal down.
  options.props.SetSustain(true);
  if (RenderToWav(sounds, options, o.path, error)) return true;
  error = "--audio: " + error;
  return false;
}

}  // namespace

void AddAudioRender() {
  auto o = std::make_shared<AudioOptions>();
  RunHooks hooks;
  hooks.addOptions = [o](CLI::App& run) {
    run.add_option("--audio", o->path,
                   "render all sound of the run into a WAV file (44100 Hz stereo)");
    run.add_option("--soundfont", o->soundFont,
                   "General MIDI SoundFont for --audio (default: $OVEL_SOUNDFONT, else the "
                   "system's)");
  };
  hooks.finish = [o](Session& s, std::string& error) { return Finish(*o, s, error); };
  RegisterRunHooks(std::move(hooks));
}

}  // namespace ovelcli
