// The conditions of wait and expect steps: a map of checks that must all hold.
#pragma once

#include <yaml-cpp/yaml.h>
#include <vector>

#include "circuit/circuit.h"
#include "scenario.h"

namespace ovelcli::scenario {

// Reads a condition map (see docs/scenarios.md for the keys); throws ReadError, also for
// a label, device, pin or state field that the project's circuit does not have.
std::vector<Check> ReadCondition(const YAML::Node& node, const ovel::Circuit& circuit);

}  // namespace ovelcli::scenario
