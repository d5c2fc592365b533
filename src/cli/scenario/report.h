// The results of a test run and the files that report them: JUnit XML for CI tools
// and a CSV summary for grading.
#pragma once

#include <string>
#include <vector>

#include "scenario_runner.h"

namespace ovelcli::scenario {

struct CaseResult {
  std::string scenario;  // the scenario's name
  std::string name;      // the case: the scenario's name, or the program graded with it
  std::string program;   // the program that ran (empty without one)
  Result result;
  std::string snapshot;  // the picture of its failure (test --snapshot), when one was asked for
};

// One test case per result, each failure with its message.
std::string JUnitXml(const std::vector<CaseResult>& cases);
// program, passed, failed step, message; a header line first.
std::string CsvSummary(const std::vector<CaseResult>& cases);

}  // namespace ovelcli::scenario
