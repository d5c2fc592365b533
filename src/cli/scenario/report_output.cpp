/*
 * Turns finished case results into console lines, totals, report files and the process exit code.
 * ReportsUsable checks the report paths up front, Line formats a single result, and FinishReports
 * comes last with the whole list. The totals are computed from that list by ProgramTotals, so
 * nothing is kept between calls. Line and TotalLine pass their text through OneLine, and
 * WriteReport says on stderr why a report file could not be written.
 */
#include "report_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "class_summary.h"
#include "matchers.h"
#include "project/project_file.h"

namespace ovelcli::scenario {
namespace {

namespace fs = std::filesystem;

}  // namespace

std::string Line(const CaseResult& c) {
  const Result& r = c.result;
  const std::string points = PointsText(c);
  std::string line = std::string(r.passed  ? "PASS "
                                 : r.error ? "ERROR "
                                           : "FAIL ") +
                     c.name + (points.empty() ? "" : " (" + points + ")");
  if (r.passed) return OneLine(line);
  line += ": " + r.message;
  std::error_code ec;
  // The picture is named only if its file exists by now, so a path that was asked for but not
  // written is left out; a failed lookup counts as absent.
  if (!c.snapshot.empty() && fs::exists(c.snapshot, ec)) line += " [picture: " + c.snapshot + "]";
  // OneLine runs over the finished line, so that line breaks in the name, the message or the path
  // are all escaped.
  return OneLine(line);
}

namespace {

// A report can be written there: not a folder, in a folder this process may write to.
bool Writable(const std::string& path, std::string& error) {
  // error must come in empty, since the return value is read from it. "out/r.xml" is checked
  // against the folder "out", a bare "r.xml" against ".".
  std::error_code ec;
  const fs::path p(path);
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  if (fs::is_directory(p, ec))
    error = path + ": is a directory";
  else if (!fs::is_directory(folder, ec))
    error = path + ": no folder " + folder.string();
  else if (access(folder.c_str(), W_OK | X_OK) != 0)
    error = path + ": cannot write in " + folder.string() + ": " + std::strerror(errno);
  return error.empty();
}

}  // namespace

bool ReportsUsable(const ReportFiles& files, std::string& error) {
  const std::vector<std::pair<const char*, const std::string*>> named = {
      {"--junit", &files.junit},
      {"--csv", &files.csv},
      {"--totals", &files.totals},
      {"--results", &files.results}};
  for (const auto& [option, path] : named)
    if (!path->empty() && !Writable(*path, error)) return false;
  // Each pair is compared once. Resolved absolute paths catch two spellings of one file, such as
  // r.csv and ./r.csv, where one output would overwrite the other.
  for (size_t i = 0; i < named.size(); ++i)
    for (size_t k = i + 1; k < named.size(); ++k) {
      if (named[i].second->empty() || named[k].second->empty()) continue;
      std::error_code ec;
      if (fs::weakly_canonical(fs::absolute(*named[i].second), ec) ==
          fs::weakly_canonical(fs::absolute(*named[k].second), ec)) {
        error = std::string(named[i].first) + " and " + named[k].first + " name the same file " +
                *named[i].second;
        return false;
      }
    }
  return true;
}

namespace {

bool WriteReport(const std::string& path, const std::string& text) {
  std::string error;
  if (ovel::WriteFileAtomically(path, text, error)) return true;
  std::cerr << "ovelsimu-cli: " << error << "\n";
  return false;
}

// "  total PROGRAM: 14 of 16 passed, 30/32 points".
std::string TotalLine(const ProgramTotal& t) {
  std::string line = "total " + t.program + ": " + std::to_string(t.passed) + " of " +
                     std::to_string(t.runs) + " passed";
  if (t.errors > 0)
    line += " (" + std::to_string(t.errors) + (t.errors == 1 ? " error)" : " errors)");
  if (t.maxPoints > 0)
    line += ", " + FormatNumber(t.points) + "/" + FormatNumber(t.maxPoints) + " points";
  return OneLine(line);
}

}  // namespace

int FinishReports(const std::vector<CaseResult>& cases, bool perProgram, bool summary,
                  const ReportFiles& files) {
  size_t passed = 0, errors = 0;
  for (const CaseResult& c : cases) {
    passed += c.result.passed ? 1 : 0;
    errors += c.result.error ? 1 : 0;
  }
  // Errors are counted among the failures: 10 cases with 7 passed and 1 error print "7 passed, 3
  // failed (1 error)".
  std::cout << passed << " passed, " << cases.size() - passed << " failed";
  if (errors > 0) std::cout << " (" << errors << (errors == 1 ? " error" : " errors") << ")";
  std::cout << "\n";
  const std::vector<ProgramTotal> totals = ProgramTotals(cases);
  bool several = false;
  for (const ProgramTotal& t : totals) several = several || t.runs > 1;
  if (perProgram && several)
    for (const ProgramTotal& t : totals) std::cout << TotalLine(t) << "\n";
  if (summary) std::cout << ClassSummary(cases);

  bool written = true;
  // WriteReport stands left of && so that each report asked for is tried even after an earlier one
  // failed; the other order would skip it.
  if (!files.junit.empty())
    written = WriteReport(files.junit, JUnitXml(cases, perProgram)) && written;
  if (!files.csv.empty()) written = WriteReport(files.csv, CsvSummary(cases)) && written;
  if (!files.totals.empty()) written = WriteReport(files.totals, TotalsCsv(cases)) && written;
  // A report that could not be written outranks failed cases in the exit code.
  if (!written) return kReportsNotWritten;
  return passed == cases.size() ? kAllPassed : kSomeFailed;
}

}  // namespace ovelcli::scenario
