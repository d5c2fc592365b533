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

struct Step {
  enum class Kind { Action, Wait, Expect };
  Kind kind = Kind::Action;
  int line = 0;       // 1-based line of the step in the scenario file
  std::string title;  // "press S1", "wait", "expect"

  // When the step applies: at an absolute tick, or `after` ticks after the previous step.
  std::optional<long long> at;
  long long after = 0;

  std::string action;               // Kind::Action: "name:arg" as the runner's --at takes it
  std::vector<Check> checks;        // Kind::Wait and Kind::Expect: all must hold
  std::optional<long long> within;  // Kind::Wait: ticks to wait at most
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
  std::string project;  // resolved against the scenario's folder
  std::string program;  // resolved likewise; empty when the scenario has none
  Settings settings;
  std::vector<Step> steps;
};

}  // namespace ovelcli::scenario
