// The conditions of wait and expect steps: a map of checks that must all hold.
#pragma once

#include <yaml-cpp/yaml.h>
#include <vector>

#include "scenario.h"

namespace ovelcli::scenario {

// Reads a condition map (see docs/scenarios.md for the keys); throws ReadError.
std::vector<Check> ReadCondition(const YAML::Node& node);

}  // namespace ovelcli::scenario
