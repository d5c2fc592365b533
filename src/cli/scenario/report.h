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
  // For the class summary and the result files: the scenario file, and each step's label
  // ("step 2 \"LED dark\" (expect, line 10)") and the same without what a table row
  // changes ("step 2 (expect, line 10)").
  std::string file;
  std::vector<std::string> labels, plainLabels;
  std::vector<double> stepPoints;  // per step
  // Per never: entry: its label ("never \"no glitch\" (line 4)") and points.
  std::vector<std::string> neverLabels;
  std::vector<double> neverPoints;
  std::vector<bool> hidden;  // per step: hidden: true
  size_t order = 0;          // the place of the result among all those of the run, unsharded
};

// The text as valid UTF-8 on one line: bytes that are not UTF-8 (a file name in another
// encoding) become \xNN, line breaks and other control characters \n, \r, \t or \xNN.
std::string OneLine(const std::string& text);

// "6/10 points", or empty when the scenario has no points.
std::string PointsText(const CaseResult& c);

// What one program earned over all its results (the scenarios and their table rows).
struct ProgramTotal {
  std::string program;
  size_t runs = 0, passed = 0, errors = 0;
  double points = 0, maxPoints = 0;
};
// Per program, in the order they first appear.
std::vector<ProgramTotal> ProgramTotals(const std::vector<CaseResult>& cases);

// One test case per result, each failure with its message; a run that crashed or ran out
// of time is an error. One suite of all, or one per program with its total points.
std::string JUnitXml(const std::vector<CaseResult>& cases, bool suitePerProgram = false);
// scenario, program, passed, points, max points, failed step, message, error; a header first.
std::string CsvSummary(const std::vector<CaseResult>& cases);
// program, runs, passed, failed, errors, points, max points; a header line first.
std::string TotalsCsv(const std::vector<CaseResult>& cases);

}  // namespace ovelcli::scenario
