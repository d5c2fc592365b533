// ovelsimu-cli: the simulator without a window, for tests, scripts and grading.
#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

#include "project/project_file.h"
#include "run_program.h"
#include "runner_parts.h"
#include "session.h"

namespace {

using namespace ovelcli;

int Fail(int code, const std::string& message) {
  std::cerr << "ovelsimu-cli: " << message << "\n";
  return code;
}

int Save(const std::string& in, const std::string& out) {
  ovel::LoadedProject loaded;
  ovel::ProjectError err;
  if (!ovel::ReadProjectFile(in, loaded, err)) return Fail(2, err.message);
  for (const std::string& note : loaded.notes) std::cerr << "ovelsimu-cli: note: " << note << "\n";
  std::string error;
  if (!ovel::WriteFileAtomically(out, ovel::WriteProjectXml(*loaded.circuit, loaded.prolog), error))
    return Fail(2, error);
  return 0;
}

struct RunOptions {
  std::string project;
  std::string program;
  long long ticks = -1;
  std::vector<std::string> at;
  double dt = 0.01;
  double motorRate = 200.0;
  std::string statePath;
};

// The latest tick any --at action is scheduled for, -1 when there is none.
long long LastActionTick(const std::multimap<long long, std::string>& actions) {
  return actions.empty() ? -1 : actions.rbegin()->first;
}

// Nothing more will happen to the program without an action: it has ended or waits paused.
bool Settled(const Session& s) {
  const ovel::RunFlags& f = s.run.flags();
  return !f.Running || (f.Paused && !f.StepPending());
}

int Run(const RunOptions& o) {
  Session s;
  s.dt = o.dt;
  s.sim.motorRate = o.motorRate;
  std::string error;
  if (!LoadProject(s, o.project, error)) return Fail(2, error);
  const bool withProgram = !o.program.empty();
  if (withProgram && !LoadProgram(s, o.program, error)) return Fail(2, error);

  // Actions by tick, in command-line order within a tick.
  std::multimap<long long, std::string> actions;
  for (const std::string& a : o.at) {
    const size_t colon = a.find(':');
    long long t = -1;
    if (colon != std::string::npos) std::from_chars(a.data(), a.data() + colon, t);
    if (colon == std::string::npos || t < 0)
      return Fail(2, "--at needs TICK:ACTION with TICK >= 0, got '" + a + "'");
    actions.emplace(t, a.substr(colon + 1));
  }

  if (!RunHookStep(s, &RunHooks::start, error)) return Fail(s.exitCode ? s.exitCode : 2, error);

  // A program is started the way the Run button starts it, before the first tick.
  if (withProgram && !PressRun(s, error)) return Fail(kExitRunRefused, error);

  // With --ticks exactly that many ticks; otherwise a program runs until it has ended, or
  // is paused (a breakpoint, a pause), and no action is left to apply; no program means no
  // ticks.
  const bool untilEnd = o.ticks < 0 && withProgram;
  const long long total = o.ticks >= 0 ? o.ticks : untilEnd ? kMaxTicksUntilEnd : 0;
  const long long lastAction = LastActionTick(actions);
  bool ended = !untilEnd;
  // The history a rewind goes back through starts here, after Run.
  s.EndHistory();
  long long t = 0;
  while ((t = static_cast<long long>(s.tick)) < total) {
    if (untilEnd && Settled(s) && t > lastAction) {
      ended = true;
      break;
    }
    auto [lo, hi] = actions.equal_range(t);
    bool rewound = false;
    for (auto it = lo; it != hi; ++it) {
      if (!ApplyAction(s, it->second, error))
        return Fail(2, "tick " + std::to_string(t) + ": " + error);
      // An action that took the run back fires once; the others fire again when their
      // tick comes round.
      if ((rewound = static_cast<long long>(s.tick) != t)) {
        actions.erase(it);
        break;
      }
    }
    if (!rewound && !AdvanceTick(s, error)) return Fail(s.exitCode ? s.exitCode : 2, error);
  }
  if (untilEnd && !ended) ended = Settled(s) && t > lastAction;
  if (!RunHookStep(s, &RunHooks::finish, error)) return Fail(s.exitCode ? s.exitCode : 2, error);

  if (!o.statePath.empty()) {
    const std::string text = StateJson(s).dump(2) + "\n";
    if (!ovel::WriteFileAtomically(o.statePath, text, error)) return Fail(2, error);
  }
  if (!ended)
    return Fail(kExitRunDidNotEnd, "the program did not end within " +
                                       std::to_string(kMaxTicksUntilEnd) +
                                       " ticks; give --ticks to run a fixed number");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AddAllParts();
  CLI::App app{"Headless runner of the Ovel microcontroller-board simulator"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("ovelsimu-cli ") + OVEL_VERSION);

  std::string in, out;
  auto* save = app.add_subcommand("save", "Read a project and write it again");
  save->add_option("IN", in, "project to read")->required();
  save->add_option("OUT", out, "project to write")->required();

  RunOptions ro;
  // run, and the commands that run like it (render): the same options on each.
  auto addRunLike = [&](const std::string& name, const std::string& description) {
    auto* run = app.add_subcommand(name, description);
    run->add_option("PROJECT", ro.project, "project file (.dps)")->required();
    run->add_option("PROGRAM", ro.program, "program text (.txt)");
    run->add_option("--ticks", ro.ticks,
                    "number of ticks to simulate (default: until the program ends)")
        ->check(CLI::NonNegativeNumber);
    run->add_option("--at", ro.at, "TICK:ACTION, applied just before tick TICK");
    run->add_option("--dt", ro.dt, "deltaTime of every tick in seconds")
        ->check(CLI::PositiveNumber);
    run->add_option("--motor-rate", ro.motorRate, "motor turning rate, degrees per second")
        ->check(CLI::PositiveNumber);
    run->add_option("--state", ro.statePath, "write the final state as JSON");
    for (const RunHooks& h : AllRunHooks())
      if (h.addOptions) h.addOptions(*run);
    return run;
  };
  std::vector<CLI::App*> runs{addRunLike("run", "Simulate a project tick by tick")};
  for (const RunVariant& v : AllRunVariants()) runs.push_back(addRunLike(v.name, v.description));
  std::vector<std::pair<CLI::App*, const Subcommand*>> others;
  for (const Subcommand& c : AllSubcommands()) others.emplace_back(c.add(app), &c);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;  // --version ends well
  }

  if (*save) return Save(in, out);
  for (CLI::App* run : runs)
    if (*run) return Run(ro);
  for (const auto& [sub, c] : others)
    if (*sub) return c->run();
  return 2;
}
