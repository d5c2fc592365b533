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
  double maxPoints = 0;  // the scenario's points; 0 when its steps carry none
  Result result;
  std::string snapshot;  // the picture of its failure (test --snapshot), when one was asked for
};

// The text as valid UTF-8 on one line: bytes that are not UTF-8 (a file name in another
// encoding) become U+FFFD, line breaks and other control characters \n, \r, \t or \xNN.
std::string OneLine(const std::string& text);

// "6/10 points", or empty when the scenario has no points.
std::string PointsText(const CaseResult& c);

// One test case per result, each failure with its message; a run that crashed or ran out
// of time is an error.
std::string JUnitXml(const std::vector<CaseResult>& cases);
// scenario, program, passed, points, max points, failed step, message; a header line first.
std::string CsvSummary(const std::vector<CaseResult>& cases);

}  // namespace ovelcli::scenario
