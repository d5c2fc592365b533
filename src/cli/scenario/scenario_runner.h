// Running one scenario in a fresh session of the headless runner.
#pragma once

#include <string>

#include "scenario.h"

namespace ovelcli::scenario {

struct Result {
  bool passed = false;
  int step = 0;         // 1-based number of the step that failed; 0 before the first step
  int line = 0;         // its line in the scenario file
  long long tick = 0;   // the tick the run had reached when it failed (or ended)
  std::string message;  // what failed; empty when passed
  double seconds = 0.0;
};

// Runs the scenario; with `program` non-empty that program replaces the scenario's. With
// `snapshot` non-empty a failed run leaves a PNG of the circuit at the failing tick there.
Result RunScenario(const Scenario& sc, const std::string& program,
                   const std::string& snapshot = {});

}  // namespace ovelcli::scenario
