// One headless run: the simulator, its clock and what the run printed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "sim/session.h"
#include "sound/headless_sound.h"

namespace CLI {
class App;
}

namespace ovelcli {

// The shared session with the runner's clock: a fixed deltaTime, the simulated time and
// the tick count.
struct Session : ovel::Session {
  double dt = 0.01;   // deltaTime of every tick
  double now = 0.0;   // the tick source's running time
  uint64_t tick = 0;  // the next tick to simulate
  int exitCode = 0;   // set by a hook that ends the run

  // The text Run prepares (empty without a program file).
  std::string programText;
  // Why the last action changed nothing although it applied: a disabled button was
  // pressed (`run` says RunDisabled for every button), or Run refused the program (and
  // why). Empty after an action that did what it asked; ApplyAction clears it first, so
  // every front that applies actions reads the refusal here.
  std::string refused;
  ovel::RunRefusal refusal = ovel::RunRefusal::None;
  // The sound output that follows simulated time and lists what started; null with
  // --no-sound.
  std::unique_ptr<ovel::HeadlessSound> headless;
};

// Draws the circuit as it stands into a PNG file. Set by the render command, which comes
// with the Qt programs; empty in a runner built without them.
using PictureWriter = std::function<bool(Session&, const std::string& path, std::string& error)>;
PictureWriter& SchematicPngWriter();
// Compares the circuit as it stands with a reference PNG drawn the same way: true when at
// most `tolerance` percent of the pixels differ; otherwise false with what differs in
// `found` and, when `difference` is not empty, a PNG there that marks the differing pixels.
// Set with the writer; empty in a runner built without the Qt programs.
using PictureComparer = std::function<bool(Session&, const std::string& reference, double tolerance,
                                           const std::string& difference, std::string& found)>;
PictureComparer& SchematicPngComparer();

// An action applied just before a tick: `name:arg` on the command line.
using ActionHandler = std::function<bool(Session&, std::string_view arg, std::string& error)>;
// What can be known about an action before any run: whether its argument is well-formed
// and names something the circuit has. Scenario files are checked with it before they run.
using ActionCheck =
    std::function<bool(const ovel::Circuit&, std::string_view arg, std::string& error)>;
// An action registered without a check takes no argument.
void RegisterAction(std::string name, ActionHandler handler);
void RegisterAction(std::string name, ActionHandler handler, ActionCheck check);
bool ApplyAction(Session& s, std::string_view action, std::string& error);
bool HasAction(std::string_view name);
// The registered actions' names, in alphabetical order, for messages.
std::string ActionNames();
// False with the reason when the action could never apply in this circuit.
bool CheckAction(const ovel::Circuit& circuit, std::string_view action, std::string& error);

// A part of the JSON state written after the run.
using StateSection = std::function<void(Session&, nlohmann::json&)>;
void RegisterStateSection(StateSection section);
nlohmann::json StateJson(Session& s);

// Extensions of the run subcommand: options of their own, and steps before the
// first tick, after every tick, after a rewind (the session is back at an earlier
// moment, s.tick the next tick again) and after the last one. A step that returns false
// ends the run with its error (exit code 2 unless it sets exitCode).
struct RunHooks {
  std::function<void(CLI::App& run)> addOptions;
  std::function<bool(Session&, std::string& error)> start;
  std::function<bool(Session&, std::string& error)> afterTick;
  std::function<bool(Session&, std::string& error)> rewound;
  std::function<bool(Session&, std::string& error)> finish;
};
void RegisterRunHooks(RunHooks hooks);
const std::vector<RunHooks>& AllRunHooks();
// Runs one step of every registered hook in order; false with the first error.
bool RunHookStep(Session& s, std::function<bool(Session&, std::string&)> RunHooks::*step,
                 std::string& error);
// Simulates the next tick: time moves on by dt, the sound follows, the circuit ticks,
// then the after-tick hooks run.
bool AdvanceTick(Session& s, std::string& error);

// Subcommands that run exactly like run (its arguments, its hooks) and do more at the end,
// such as render. Each is declared with run's options; a hook tells which one was chosen
// by the CLI::App its addOptions was given.
struct RunVariant {
  std::string name;
  std::string description;
};
void RegisterRunVariant(RunVariant variant);
const std::vector<RunVariant>& AllRunVariants();

// A subcommand besides run and save: `add` declares it (with its options) on the
// program and returns it; `run` is called when it was chosen and gives the exit code.
struct Subcommand {
  std::function<CLI::App*(CLI::App& app)> add;
  std::function<int()> run;
};
void RegisterSubcommand(Subcommand subcommand);
const std::vector<Subcommand>& AllSubcommands();

}  // namespace ovelcli
