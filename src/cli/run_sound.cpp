// Sound in the runner: a headless output that follows simulated time, so PLAY and
// CLOCK last as long as they would sound, and lists what started in the JSON state.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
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

struct SoundOptions {
  bool noSound = false;
  std::string phraseDir;
};

// Phrase files live in the WAV folder beside the simulator itself.
std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// A phrase file that is there but is no file (a folder, a FIFO, a device) plays nothing,
// like a missing one; unlike a missing one it is a mistake worth a word.
void WarnOfOddPhraseFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::path(folder) / "WAV";
  if (!fs::is_directory(dir, ec)) return;
  for (int n = 300; n <= 393; ++n) {
    const fs::path file = dir / (std::to_string(n) + ".WAV");
    const fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) continue;
    std::cerr << "ovelsimu-cli: " << file.string()
              << " is not a regular file (a folder, a pipe or a device): phrase " << n
              << " plays nothing\n";
  }
}

void StateOfSound(Session& s, nlohmann::json& j) {
  const ovel::HeadlessSound* h = s.headless.get();
  if (!h) return;
  nlohmann::json list = nlohmann::json::array();
  for (const ovel::StartedSound& started : h->started())
    list.push_back({{"tick", started.tick},
                    {"kind", ovel::SoundKindName(started.kind)},
                    {"text", started.text},
                    {"words", started.words}});
  j["sound"] = list;
}

}  // namespace

void AddSound() {
  auto o = std::make_shared<SoundOptions>();
  RunHooks hooks;
  hooks.addOptions = [o](CLI::App& run) {
    run.add_flag("--no-sound", o->noSound,
                 "no sound output: PLAY and CLOCK do not wait, nothing is recorded");
    run.add_option("--phrase-dir", o->phraseDir,
                   "folder whose WAV subfolder holds phrase files 300-393 "
                   "(default: the runner's own folder)");
  };
  hooks.start = [o](Session& s, std::string&) {
    ovel::InterpreterSettings& settings = s.run.interpreter().settings();
    settings.phraseFolder = o->phraseDir.empty() ? ProgramFolder() : o->phraseDir;
    WarnOfOddPhraseFiles(settings.phraseFolder);
    if (o->noSound) return true;
    if (!s.headless)
      s.headless = std::make_unique<ovel::HeadlessSound>(TuneSeconds, kClockWordSeconds);
    s.SetSound(s.headless.get());
    // The simulator's own count: it also moves during a rewind's replay.
    s.headless->FollowTicks(&s.sim.ticks);
    return true;
  };
  RegisterRunHooks(std::move(hooks));
  RegisterStateSection(StateOfSound);
}

}  // namespace ovelcli
