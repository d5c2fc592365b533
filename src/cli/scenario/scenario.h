// A scenario: a project, an optional program, runner settings and the steps that
// drive the run and check what it shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../run_program.h"
#include "../session.h"

namespace ovelcli::scenario {

// The largest tick number, tick count or tick limit a scenario may give: far beyond any
// run (317 years of 10 ms ticks) and far from overflowing when ticks are added up.
inline constexpr long long kMaxTicks = 1'000'000'000'000;

// What a check may look at besides the session: in a wait, only the message lines
// printed since the wait began count as "a message appeared".
struct CheckContext {
  explicit CheckContext(Session& s, size_t first = 0, bool describeFound = true)
      : session(s), firstMessage(first), describe(describeFound) {}

  Session& session;
  size_t firstMessage = 0;
  // A wait checks after every tick and needs the description of what was found only
  // when it gives up; checks whose description is costly skip it while this is false.
  bool describe = true;

  // How far a check has read the message pane and how many of its lines it has found,
  // so that a wait reads each line once however long it lasts.
  struct PaneCursor {
    size_t read = 0;
    size_t matched = 0;
  };
  size_t check = 0;  // the index of the check being evaluated
  std::vector<PaneCursor> cursors;
  PaneCursor& Cursor() {
    if (cursors.size() <= check) cursors.resize(check + 1);
    return cursors[check];
  }
};

// One condition about the run. `what` says what is expected ("LED0 lit"); `holds`
// tells whether it is true now and otherwise describes what was found instead.
struct Check {
  std::string what;
  std::function<bool(CheckContext&, std::string& found)> holds;
};

// A condition that must never become true while the scenario runs; all its checks
// holding at once is a violation. A window limits where it is watched: from the start of
// step `fromStep` or tick `fromTick`, to the end of step `untilStep` or tick `untilTick`
// (steps numbered from 1; 0 and -1 leave that end open).
struct Forbidden {
  int line = 0;
  std::vector<Check> checks;
  std::string name;   // `name:`, shown in reports; may be empty
  double points = 0;  // earned when it is never violated
  size_t fromStep = 0;
  size_t untilStep = 0;
  long long fromTick = 0;
  long long untilTick = -1;
};

struct Step {
  enum class Kind { Action, Wait, Expect, Picture };
  Kind kind = Kind::Action;
  int line = 0;       // 1-based line of the step in the scenario file
  std::string verb;   // "press", "wait", "expect", "picture"
  std::string title;  // "press S1", "wait", "expect"
  std::string name;   // `name:`, shown in every report; may be empty

  // When the step applies: at an absolute tick, or `after` ticks after the previous step.
  std::optional<long long> at;
  long long after = 0;

  std::string action;               // Kind::Action: "name:arg" as the runner's --at takes it
  std::vector<Check> checks;        // Kind::Wait and Kind::Expect: all must hold
  std::optional<long long> within;  // Kind::Wait: ticks to wait at most
  // Kind::Wait: the conditions must hold together at every check of this many ticks in a
  // row (`for:`), so that a moment between two of the program's statements does not pass.
  long long stable = 0;

  std::string picture;     // Kind::Picture: the reference PNG, resolved like project:
  double tolerance = 0.0;  // Kind::Picture: percent of the pixels that may differ

  double points = 0.0;  // earned when the step holds
  // `hidden: true`: a front that shows the scenario to students shows only the step's name
  // and points; the runner checks and reports it as any other.
  bool hidden = false;
};

struct Settings {
  double dt = 0.01;
  double motorRate = 200.0;
  std::string clock;                        // HH:MM:SS, empty for the machine's clock
  long long tickLimit = kMaxTicksUntilEnd;  // as long as `run` lets a program run
};

struct Scenario {
  std::string file;     // as given on the command line
  std::string name;     // `name:` or the file's stem
  std::string row;      // the values of its row of `cases:` ("hour=06"), empty without one
  std::string project;  // resolved against the scenario's folder
  std::string program;  // resolved likewise; empty when the scenario has none
  Settings settings;
  std::vector<Step> steps;
  std::vector<Forbidden> never;
  // After a step fails, go on with the next (`on-failure: continue`) so that every step
  // that holds earns its points; otherwise the run stops at its first failure.
  bool continueAfterFailure = false;
  // Doubtful but usable parts of the file ("FILE:LINE: warning: ..."), said before the run.
  std::vector<std::string> warnings;

  // The name in reports: with the values of its table row.
  std::string FullName() const { return row.empty() ? name : name + " [" + row + "]"; }

  double MaxPoints() const {
    double sum = 0;
    for (const Step& s : steps) sum += s.points;
    for (const Forbidden& f : never) sum += f.points;
    return sum;
  }
};

// Step numbers and lines, kind and name as every report shows them:
// `step 2 "LED dark" (expect, line 10)`.
std::string StepLabel(const Step& step, size_t number);

}  // namespace ovelcli::scenario
