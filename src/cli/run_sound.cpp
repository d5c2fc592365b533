// Sound in the runner: a headless output that follows simulated time, so PLAY and
// CLOCK last as long as they would sound, and lists what started in the JSON state.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <system_error>

#include "midi/tune_length.h"
#include "session.h"
#include "sound/headless_sound.h"

namespace ovelcli {
namespace {

// Until real recordings are measured, every clock word counts this long.
constexpr double kClockWordSeconds = 0.6;

// A tune lasts until its last event; a string that sounds nothing does not wait.
double TuneSeconds(const std::string& music) {
  return ovel::midi::TuneLengthSeconds(music).value_or(0.0);
}

bool noSound = false;
std::string phraseDir;

// Phrase files live in the WAV folder beside the simulator itself.
std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

ovel::HeadlessSound* Headless(Session& s) {
  return dynamic_cast<ovel::HeadlessSound*>(s.sound.get());
}

RunHooks SoundHooks() {
  RunHooks hooks;
  hooks.addOptions = [](CLI::App& run) {
    run.add_flag("--no-sound", noSound,
                 "no sound output: PLAY and CLOCK do not wait, nothing is recorded");
    run.add_option("--phrase-dir", phraseDir,
                   "folder whose WAV subfolder holds phrase files 300-393 "
                   "(default: the runner's own folder)");
  };
  hooks.start = [](Session& s, std::string&) {
    ovel::InterpreterSettings& settings = s.run.interpreter().settings();
    settings.phraseFolder = phraseDir.empty() ? ProgramFolder() : phraseDir;
    if (noSound) return true;
    if (!s.sound) s.sound = std::make_unique<ovel::HeadlessSound>(TuneSeconds, kClockWordSeconds);
    settings.sound = s.sound.get();
    if (auto* h = Headless(s)) h->SetTick(s.tick);
    return true;
  };
  hooks.afterTick = [](Session& s, std::string&) {
    if (auto* h = Headless(s)) h->SetTick(s.tick);
    return true;
  };
  return hooks;
}
const HooksRegistrar kSound(SoundHooks());

const StateRegistrar kSoundState([](Session& s, nlohmann::json& j) {
  const ovel::HeadlessSound* h = Headless(s);
  if (!h) return;
  nlohmann::json list = nlohmann::json::array();
  for (const ovel::StartedSound& started : h->started())
    list.push_back({{"tick", started.tick},
                    {"kind", ovel::SoundKindName(started.kind)},
                    {"text", started.text},
                    {"words", started.words}});
  j["sound"] = list;
});

}  // namespace
}  // namespace ovelcli
