// Running one scenario in a fresh session of the headless runner.
#pragma once

#include <string>
#include <vector>

#include "scenario.h"

namespace ovelcli::scenario {

struct Result {
  bool passed = false;
  // The run did not come to a verdict: the simulator crashed or the run took longer than
  // the time it was given. Reports show it as an error rather than a failure.
  bool error = false;
  int step = 0;         // 1-based number of the first step that failed; 0 before the first step
  int line = 0;         // its line in the scenario file
  long long tick = 0;   // the tick the run had reached when it failed (or ended)
  std::string message;  // what failed first; empty when passed
  double seconds = 0.0;
  double points = 0.0;  // of the steps that held
  // One letter per step: 'P' held, 'F' failed, '-' not reached (for the class summary).
  std::string steps;
  // One letter per `never:` entry: 'P' never violated in its window, 'F' violated, '-' its
  // window was not reached.
  std::string nevers;
  // Per step, then per `never:` entry: the tick it was decided at and, when it failed, why.
  struct Outcome {
    long long tick = 0;
    std::string message;
  };
  std::vector<Outcome> outcomes;
};

struct RunOptions {
  std::string program;  // replaces the scenario's own when not empty
  // A failed run leaves a PNG of the circuit at its first failure here (when not empty),
  // and a failed picture step the picture of its difference beside it.
  std::string snapshot;
  bool updatePictures = false;  // picture steps write their references
};

Result RunScenario(const Scenario& sc, const RunOptions& options);

}  // namespace ovelcli::scenario
