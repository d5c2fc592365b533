// Reading scenario files (YAML).
#pragma once

#include <string>

#include "scenario.h"

namespace ovelcli::scenario {

// Reads and checks a scenario file: its keys, its steps, and that the project and
// program it names exist. False with "FILE:LINE:COLUMN: what is wrong" otherwise.
bool ReadScenarioFile(const std::string& path, Scenario& out, std::string& error);

}  // namespace ovelcli::scenario
