// rewind:T0 as an --at action or a scenario step: the session goes back to how it was just
// before tick T0 and the run goes on from there; the runner then applies the actions of the
// ticks that come round again. Only a moment of the history kept can be gone back to.
#include <CLI/CLI.hpp>
#include <charconv>
#include <memory>

#include "runner_parts.h"
#include "session.h"

namespace ovelcli {
namespace {

bool RewindTick(std::string_view arg, uint64_t& tick, std::string& error) {
  const char* end = arg.data() + arg.size();
  const auto [p, ec] = std::from_chars(arg.data(), end, tick);
  if (arg.empty() || ec != std::errc() || p != end) {
    error = "rewind needs the tick to go back to, got '" + std::string(arg) + "'";
    return false;
  }
  return true;
}

}  // namespace

void AddRewind() {
  auto budget = std::make_shared<size_t>(0);
  RunHooks hooks;
  hooks.addOptions = [budget](CLI::App& run) {
    run.add_option("--history-kib", *budget,
                   "memory kept for rewinding, in KiB (default: " +
                       std::to_string(ovel::History::Settings{}.budgetBytes / 1024) +
                       "); the oldest moments go first")
        ->check(CLI::PositiveNumber);
  };
  hooks.start = [budget](Session& s, std::string&) {
    if (*budget) s.history.settings.budgetBytes = *budget * 1024;
    return true;
  };
  RegisterRunHooks(std::move(hooks));
  RegisterAction(
      "rewind",
      [](Session& s, std::string_view arg, std::string& error) {
        uint64_t tick = 0;
        if (!RewindTick(arg, tick, error)) return false;
        if (tick >= s.tick) {
          error = "cannot go to tick " + std::to_string(tick) +
                  ": it is not in the past (the next "
                  "tick is " +
                  std::to_string(s.tick) + "); the history kept holds " + s.history.SpanText();
          return false;
        }
        if (!s.GoTo(tick, error)) return false;
        s.tick = s.sim.ticks;
        s.now = s.time();
        return RunHookStep(s, &RunHooks::rewound, error);
      },
      [](const ovel::Circuit&, std::string_view arg, std::string& error) {
        uint64_t tick = 0;
        return RewindTick(arg, tick, error);
      });
}

}  // namespace ovelcli
