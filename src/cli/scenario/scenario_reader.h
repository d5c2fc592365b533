// Reading scenario files (YAML).
#pragma once

#include <string>
#include <vector>

#include "scenario.h"

namespace ovelcli::scenario {

struct ReadOptions {
  bool pictures = false;          // the runner can draw the circuit (picture: steps)
  bool updatePictures = false;    // picture: steps write their references; they need not exist
  bool picturesAnywhere = false;  // those references may lie outside the scenario's folder
};

// Reads and checks a scenario file: its keys, its steps, that the project and program it
// names exist and that every label, key and field it names is in the project. A file with
// `cases:` gives one scenario per row. False with "FILE:LINE:COLUMN: what is wrong"
// otherwise, a line for each error the file has.
bool ReadScenarioFile(const std::string& path, const ReadOptions& options,
                      std::vector<Scenario>& out, std::string& error);

}  // namespace ovelcli::scenario
