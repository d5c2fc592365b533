// What test and merge print and write once the results are in: the result lines, the
// totals (of the run and of each program), the class summary and the report files.
#pragma once

#include <string>
#include <vector>

#include "report.h"

namespace ovelcli::scenario {

// The report files asked for; empty paths are not written.
struct ReportFiles {
  std::string junit, csv, totals, results;
};

// Exit codes: all passed, something failed, a file or an option could not be used (nothing
// ran), the results are in but a report could not be written.
enum ExitCode { kAllPassed = 0, kSomeFailed = 1, kUnusable = 2, kReportsNotWritten = 3 };

// "PASS name (6/10 points)", "FAIL name: message [picture: PATH]"; one line.
std::string Line(const CaseResult& c);

// The report paths can be written, each to a file of its own; said before anything runs.
bool ReportsUsable(const ReportFiles& files, std::string& error);

// After the result lines: "N passed, M failed", per program its total when a program has
// several results, the class summary when asked; then the report files. The exit code.
int FinishReports(const std::vector<CaseResult>& cases, bool perProgram, bool summary,
                  const ReportFiles& files);

}  // namespace ovelcli::scenario
