// The class summary (test --summary): for each scenario file, how many runs passed each
// step, so that the step a class fails most stands out.
#pragma once

#include <string>
#include <vector>

#include "report.h"

namespace ovelcli::scenario {

// From the results' files and step labels; the rows of one table count together.
std::string ClassSummary(const std::vector<CaseResult>& cases);

}  // namespace ovelcli::scenario
