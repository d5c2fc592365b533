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

// A condition that mixes a line printed (an event, true from its moment on) with what
// the circuit shows (a state that may follow only a tick or two later): a wait for both
// also holds in the ticks between them unless it asks for them to hold together for a while.
bool MixesPrintAndState(const YAML::Node& node);

}  // namespace ovelcli::scenario
