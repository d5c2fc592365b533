// The class summary (test --summary): for each scenario file, how many runs passed each
// step, so that the step a class fails most stands out.
#pragma once

#include <string>
#include <vector>

#include "report.h"
#include "scenario.h"

namespace ovelcli::scenario {

// `cases[i]` ran `scenarios[i]`; the rows of one table count together.
std::string ClassSummary(const std::vector<CaseResult>& cases,
                         const std::vector<const Scenario*>& scenarios);

}  // namespace ovelcli::scenario
