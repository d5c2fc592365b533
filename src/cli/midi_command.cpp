// `ovelsimu-cli midi MUSIC`: one music string through the music generator,
// written as a Standard MIDI File, rendered to WAV or played on the sound card.
#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "audio/midi_gen.h"
#include "audio_wav.h"
#include "midi/tune_file.h"
#include "midi_options.h"
#include "project/project_file.h"
#include "session.h"

namespace ovelcli {
namespace {

// Filled by the parser through the references Add hands out, then read by Run, so one object has
// to serve both steps.
struct MidiCommand {
  std::string music;
  std::string smfPath;
  std::string wavPath;
  std::string soundFont;
  bool play = false;
  bool info = false;
  MidiOptions options;
};

int Fail(const std::string& message) {
  std::cerr << "ovelsimu-cli: midi: " << message << "\n";
  return 2;
}

// The index is written as stored, while the warning in Run adds 1: index 2 here is element 3 on
// stderr.
nlohmann::json Info(const ovel::midi::TuneFile& file) {
  nlohmann::json skipped = nlohmann::json::array();
  for (const auto& s : file.skipped)
    skipped.push_back({{"index", s.index}, {"element", s.element}, {"reason", s.reason}});
  return {{"playable", file.Playable()},
          {"ticks", file.ticks},
          {"seconds", static_cast<double>(file.ticks) * ovel::midi::kSecondsPerTick},
          {"smfBytes", file.smf.size()},
          {"skipped", skipped}};
}

// CLI11 stores into the members of `c` when the command line is parsed, after this function has
// returned, so `c` must live at least that long.
CLI::App* Add(CLI::App& app, MidiCommand& c) {
  auto* sub = app.add_subcommand("midi", "Turn a music string into MIDI events and sound");
  sub->add_option("MUSIC", c.music, "music string, e.g. \"C4;24,24;D4;24\"")->required();
  sub->add_option("--smf", c.smfPath, "write the events as a Standard MIDI File");
  sub->add_option("--wav", c.wavPath, "render the tune into a WAV file (44100 Hz stereo)");
  sub->add_flag("--play", c.play, "play the tune on the sound card and wait for its end");
  sub->add_option("--soundfont", c.soundFont,
                  "General MIDI SoundFont (default: $OVEL_SOUNDFONT, else the system's)");
  sub->add_flag("--info", c.info, "print the tune's length and skipped elements as JSON");
  c.options.AddTo(*sub);
  return sub;
}

bool Render(const MidiCommand& c, const ovel::midi::MidiProperties& props, std::string& error) {
  // Zero loops means an endless tune, which has no finite length to render, so it is refused
  // before the renderer is set up.
  if (props.Loops() == 0) {
    error = "--loops 0 repeats until stopped and cannot be rendered";
    return false;
  }
  ovel::audio::RenderOptions options;
  options.soundFont = c.soundFont;
  options.props = props;
  return RenderToWav({ovel::audio::TimedSound::Tune(0, c.music)}, options, c.wavPath, error);
}

bool Play(const MidiCommand& c, const ovel::midi::MidiProperties& props, std::string& error) {
  // The generator works on this engine, so the engine is declared first and destroyed last. Both
  // are local, and returning early would end them; hence the polling loop below.
  ovel::audio::AudioEngine engine({.soundFont = c.soundFont});
  ovel::audio::MidiGen generator(engine);
  // Set before PlayString, so that the tune starts with the chosen properties.
  generator.properties() = props;
  if (!generator.PlayString(c.music)) {
    error = "the tune cannot be played (no sound device or SoundFont)";
    return false;
  }
  while (generator.IsPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

// Works in a fixed order: properties, conversion, report, then SMF, WAV and playback. The first
// failure ends the command, and files written before it stay in place.
int Run(const MidiCommand& c) {
  ovel::midi::MidiProperties props;
  std::string error;
  if (!c.options.ApplyTo(props, error)) return Fail(error);

  const ovel::midi::TuneFile file = ovel::midi::MusicStringFile(c.music, props);
  for (const auto& s : file.skipped)
    std::cerr << "ovelsimu-cli: midi: element " << s.index + 1 << " \"" << s.element
              << "\" sounds nothing: " << s.reason << "\n";
  // With no output option the JSON is the default result. It is printed before the Playable check,
  // so a tune without sound still gets its report before the command fails.
  if (c.info || (c.smfPath.empty() && c.wavPath.empty() && !c.play))
    std::cout << Info(file).dump(2) << "\n";
  if (!file.Playable()) return Fail("the music string has no element that sounds");

  if (!c.smfPath.empty()) {
    // The view carries an explicit length because MIDI data contains zero bytes, which would cut
    // off a plain C string.
    const std::string_view bytes(reinterpret_cast<const char*>(file.smf.data()), file.smf.size());
    if (!ovel::WriteFileAtomically(c.smfPath, bytes, error)) return Fail(error);
  }
  if (!c.wavPath.empty() && !Render(c, props, error)) return Fail(error);
  if (c.play && !Play(c, props, error)) return Fail(error);
  return 0;
}

}  // namespace

void AddMidiCommand() {
  // Shared by both closures: it must outlive this function, since parsing and running come later.
  auto c = std::make_shared<MidiCommand>();
  RegisterSubcommand({[c](CLI::App& app) { return Add(app, *c); }, [c] { return Run(*c); }});
}

}  // namespace ovelcli
