// The program's clock in the runner: --clock HH:MM:SS fixes the local time seen by
// HOUR, MINUTE, SECOND and CLOCK; RANDOM is seeded from the simulated time, so a
// run repeats exactly.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "run_clock.h"

namespace ovelcli {

bool ParseClock(const std::string& text, ovel::LocalTime& t) {
  int h = -1, m = -1, sec = -1;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &sec, &tail) != 3) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
  t = {h, m, sec};
  return true;
}

bool FixClock(Session& s, const std::string& text, std::string& error) {
  ovel::LocalTime fixed;
  if (!ParseClock(text, fixed)) {
    error = "the clock needs HH:MM:SS (00:00:00 to 23:59:59), got '" + text + "'";
    return false;
  }
  s.run.interpreter().settings().clock = [fixed] { return fixed; };
  return true;
}

void AddClock() {
  auto clockOption = std::make_shared<std::string>();
  RunHooks hooks;
  hooks.addOptions = [clockOption](CLI::App& run) {
    run.add_option("--clock", *clockOption,
                   "HH:MM:SS: the local time seen by HOUR, MINUTE, SECOND and CLOCK");
  };
  hooks.start = [clockOption](Session& s, std::string& error) {
    ovel::InterpreterSettings& settings = s.run.interpreter().settings();
    settings.seed = [&s] { return static_cast<uint64_t>(std::llround(s.now * 1000.0)); };
    if (clockOption->empty() || FixClock(s, *clockOption, error)) return true;
    error = "--clock: " + error;
    return false;
  };
  RegisterRunHooks(std::move(hooks));
}

}  // namespace ovelcli
