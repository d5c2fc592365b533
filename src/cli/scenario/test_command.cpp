// `ovelsimu-cli test SCENARIO.yaml... [--programs FILE...] [--jobs N] [--timeout SECONDS]
// [--junit OUT.xml] [--csv OUT.csv] [--snapshot DIR] [--update-pictures] [--filter PATTERN]
// [--summary]`: runs scenarios (each against every program given, or its own), one line per
// result, then the totals. Exit 0 all passed, 1 some failed, 2 a scenario file or an option
// could not be used.
#include <fnmatch.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "../session.h"
#include "class_summary.h"
#include "project/project_file.h"
#include "report.h"
#include "scenario_reader.h"
#include "workers.h"

namespace ovelcli::scenario {
namespace {

namespace fs = std::filesystem;

// A wall-clock limit per run far above what a scenario within the default tick limit
// takes, low enough that a run that hangs does not hold a grading session for long.
constexpr int kDefaultTimeoutSeconds = 300;

struct TestOptions {
  std::vector<std::string> scenarios;
  std::vector<std::string> programs;
  std::string junit;
  std::string csv;
  std::string snapshots;  // folder for pictures of failures
  std::string filter;
  int jobs = 0;
  int timeout = kDefaultTimeoutSeconds;
  bool summary = false;
  bool updatePictures = false;
  bool picturesAnywhere = false;
};

int Refuse(const std::string& message) {
  std::cerr << "ovelsimu-cli: " << message << "\n";
  return 2;
}

// The picture of case i's failure: numbered in the order given, named after the case.
std::string SnapshotPath(const TestOptions& options, size_t i, const std::string& name) {
  if (options.snapshots.empty()) return {};
  std::string file = std::to_string(i + 1) + "-";
  for (char c :
       name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1))
    file += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
  return (fs::path(options.snapshots) / (file + ".png")).string();
}

int Jobs(const TestOptions& options) {
  if (options.jobs > 0) return options.jobs;
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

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
  if (!c.snapshot.empty() && fs::exists(c.snapshot, ec)) line += " [picture: " + c.snapshot + "]";
  return OneLine(line);
}

// A report can be written there: not a folder, in a folder this process may write to.
bool Writable(const std::string& path, std::string& error) {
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

// The reports can be written, each to a file of its own; said before anything runs.
bool ReportsUsable(const TestOptions& options, std::string& error) {
  for (const std::string* path : {&options.junit, &options.csv})
    if (!path->empty() && !Writable(*path, error)) return false;
  if (!options.junit.empty() && !options.csv.empty()) {
    std::error_code ec;
    if (fs::weakly_canonical(fs::absolute(options.junit), ec) ==
        fs::weakly_canonical(fs::absolute(options.csv), ec)) {
      error = "--junit and --csv name the same file " + options.junit;
      return false;
    }
  }
  return true;
}

bool WriteReport(const std::string& path, const std::string& text) {
  std::string error;
  if (ovel::WriteFileAtomically(path, text, error)) return true;
  std::cerr << "ovelsimu-cli: " << error << "\n";
  return false;
}

// Scenarios from different files with the same name are told apart by their paths.
void DistinctNames(std::vector<Scenario>& scenarios) {
  std::map<std::string, std::vector<std::string>> files;  // name -> files
  for (const Scenario& sc : scenarios) {
    auto& list = files[sc.name];
    if (std::find(list.begin(), list.end(), sc.file) == list.end()) list.push_back(sc.file);
  }
  for (Scenario& sc : scenarios)
    if (files[sc.name].size() > 1) sc.name = fs::path(sc.file).replace_extension().string();
}

// The name contains the pattern, in which * and ? stand for any text and any character;
// a bracket is itself (table rows are named "keypad [key=A]").
bool Matches(const std::string& pattern, const std::string& name) {
  std::string glob = "*";
  for (char c : pattern) glob += c == '[' ? std::string("[[]") : std::string(1, c);
  return pattern.empty() || fnmatch((glob + "*").c_str(), name.c_str(), FNM_NOESCAPE) == 0;
}

int Test(const TestOptions& options) {
  if (options.updatePictures && !options.programs.empty())
    return Refuse(
        "--update-pictures draws the references with the scenarios' own programs; "
        "leave out --programs");
  const ReadOptions readOptions{static_cast<bool>(SchematicPngComparer()), options.updatePictures,
                                options.picturesAnywhere};
  std::vector<Scenario> scenarios;
  bool readable = true;
  for (const std::string& file : options.scenarios) {
    std::string error;
    const size_t before = scenarios.size();
    if (!ReadScenarioFile(file, readOptions, scenarios, error)) {
      // One line per error of the file.
      for (size_t from = 0; from <= error.size();) {
        const size_t end = std::min(error.find('\n', from), error.size());
        std::cerr << "ovelsimu-cli: " << OneLine(error.substr(from, end - from)) << "\n";
        from = end + 1;
      }
      readable = false;
    } else if (scenarios.size() > before) {
      // The rows of a table share their warnings.
      for (const std::string& w : scenarios[before].warnings)
        std::cerr << "ovelsimu-cli: " << OneLine(w) << "\n";
    }
  }
  if (!readable) return 2;
  DistinctNames(scenarios);
  if (std::string error; !ReportsUsable(options, error)) return Refuse(error);
  if (!options.snapshots.empty()) {
    std::error_code ec;
    fs::create_directories(options.snapshots, ec);
    if (ec) return Refuse("--snapshot " + options.snapshots + ": " + ec.message());
  }

  // Every scenario with each program, or with its own; those the filter lets through.
  std::vector<CaseResult> cases;
  std::vector<const Scenario*> caseScenario;
  const bool severalScenarios = scenarios.size() > 1;
  for (const Scenario& sc : scenarios) {
    std::vector<std::string> programs = options.programs;
    if (programs.empty()) programs.push_back({});
    for (const std::string& p : programs) {
      CaseResult c{sc.FullName(),
                   p.empty() ? sc.FullName() : p,
                   p.empty() ? sc.program : p,
                   sc.MaxPoints(),
                   {},
                   {}};
      if (!p.empty() && severalScenarios) c.name = sc.FullName() + ": " + p;
      if (!Matches(options.filter, c.name)) continue;
      cases.push_back(std::move(c));
      caseScenario.push_back(&sc);
    }
  }
  if (cases.empty()) return Refuse("--filter '" + options.filter + "' matches no run");

  // Lines appear in the order given, each as soon as it and those before are done.
  const bool progress = isatty(STDERR_FILENO) && cases.size() > 1;
  std::vector<bool> finished(cases.size(), false);
  size_t printed = 0, doneCount = 0, passed = 0;
  RunInWorkers(
      cases.size(), {Jobs(options), static_cast<double>(options.timeout)},
      [&](size_t i) {
        return RunScenario(*caseScenario[i],
                           {options.programs.empty() ? "" : cases[i].program,
                            SnapshotPath(options, i, cases[i].name), options.updatePictures});
      },
      [&](size_t i, const Result& r) {
        cases[i].result = r;
        cases[i].snapshot = SnapshotPath(options, i, cases[i].name);
        finished[i] = true;
        ++doneCount;
        passed += r.passed ? 1 : 0;
        if (progress) std::cerr << "\r\033[K";
        for (; printed < cases.size() && finished[printed]; ++printed)
          std::cout << Line(cases[printed]) << "\n" << std::flush;
        if (progress && doneCount < cases.size())
          std::cerr << "[" << doneCount << "/" << cases.size() << "] " << passed << " passed, "
                    << doneCount - passed << " failed" << std::flush;
      });
  size_t errors = 0;
  for (const CaseResult& c : cases) errors += c.result.error ? 1 : 0;
  std::cout << passed << " passed, " << cases.size() - passed << " failed";
  if (errors > 0) std::cout << " (" << errors << (errors == 1 ? " error" : " errors") << ")";
  std::cout << "\n";
  if (options.summary) std::cout << ClassSummary(cases, caseScenario);

  bool written = true;
  if (!options.junit.empty()) written = WriteReport(options.junit, JUnitXml(cases)) && written;
  if (!options.csv.empty()) written = WriteReport(options.csv, CsvSummary(cases)) && written;
  if (!written) return 2;
  return passed == cases.size() ? 0 : 1;
}

// A whole number from `min`, said plainly when it is not.
CLI::Validator AtLeast(long long min) {
  return CLI::Validator(
      [min](std::string& text) {
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size() && v >= min) return std::string();
        return "must be a whole number of at least " + std::to_string(min) + ", got '" + text + "'";
      },
      "N");
}

}  // namespace

void AddScenarioTests() {
  auto options = std::make_shared<TestOptions>();
  RegisterSubcommand(Subcommand{
      .add =
          [options](CLI::App& app) {
            auto* test = app.add_subcommand("test", "Run scenario files and report which pass");
            test->add_option("SCENARIO", options->scenarios, "scenario files (.yaml)")->required();
            test->add_option("--programs", options->programs,
                             "program files to grade: each runs in place of the scenario's own")
                ->expected(1, -1);
            test->add_option("--jobs,-j", options->jobs,
                             "scenarios run at once (default: the number of processors)")
                ->check(AtLeast(1));
            test->add_option("--timeout", options->timeout,
                             "seconds a run may take before it is ended as an error (default " +
                                 std::to_string(kDefaultTimeoutSeconds) + "; 0: no limit)")
                ->check(AtLeast(0));
            test->add_option("--junit", options->junit, "write the results as JUnit XML");
            test->add_option("--csv", options->csv,
                             "write a CSV summary: scenario, program, passed, points, max points, "
                             "failed step, message");
            test->add_option("--filter", options->filter,
                             "run only the cases whose name contains PATTERN (* and ? allowed)");
            test->add_flag("--summary", options->summary,
                           "after the totals, how many runs passed each step");
            // Pictures need the drawing of the desktop program, built with the Qt programs.
            if (SchematicPngWriter()) {
              test->add_option("--snapshot", options->snapshots,
                               "leave a PNG of the circuit at the failing tick in this folder "
                               "for every failure, and the difference of a failed picture step");
              test->add_flag("--update-pictures", options->updatePictures,
                             "picture steps write their reference pictures instead of "
                             "comparing");
              test->add_flag("--pictures-anywhere", options->picturesAnywhere,
                             "with --update-pictures, also write references outside the "
                             "scenario's folder");
            }
            return test;
          },
      .run = [options] { return Test(*options); },
  });
}

}  // namespace ovelcli::scenario
