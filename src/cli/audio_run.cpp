// `ovelsimu-cli run ... --audio OUT.wav`: everything the run made audible
// (tunes, phrases, clock words), rendered at the simulated times it started.
#include <CLI/CLI.hpp>

#include "audio_wav.h"
#include "session.h"
#include "sound/headless_sound.h"

namespace ovelcli {
namespace {

std::string audioPath;
std::string soundFont;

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

bool Finish(Session& s, std::string& error) {
  if (audioPath.empty()) return true;
  const auto* headless = dynamic_cast<const ovel::HeadlessSound*>(s.sound.get());
  if (!headless) {
    error = "--audio needs the run's sound (it cannot be combined with --no-sound)";
    return false;
  }
  std::vector<ovel::audio::TimedSound> sounds;
  for (const ovel::StartedSound& started : headless->started())
    sounds.push_back(FromStarted(started));
  ovel::audio::RenderOptions options;
  options.soundFont = soundFont;
  options.minSeconds = s.now;
  // The simulator's generator plays with the sustain pedal down.
  options.props.SetSustain(true);
  if (RenderToWav(sounds, options, audioPath, error)) return true;
  error = "--audio: " + error;
  return false;
}

RunHooks AudioHooks() {
  RunHooks hooks;
  hooks.addOptions = [](CLI::App& run) {
    run.add_option("--audio", audioPath,
                   "render all sound of the run into a WAV file (44100 Hz stereo)");
    run.add_option("--soundfont", soundFont,
                   "General MIDI SoundFont for --audio (default: $OVEL_SOUNDFONT, else the "
                   "system's)");
  };
  hooks.finish = Finish;
  return hooks;
}
const HooksRegistrar kAudio(AudioHooks());

}  // namespace
}  // namespace ovelcli
