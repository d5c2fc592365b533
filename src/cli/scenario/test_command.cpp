// `ovelsimu-cli test SCENARIO.yaml... [--programs FILE...] [--jobs N] [--junit OUT.xml]
// [--csv OUT.csv] [--snapshot DIR]`: runs scenarios (each against every program given, or its own),
// one line per result, then the totals. Exit 0 all passed, 1 some failed, 2 a
// scenario file or an option could not be used.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "../session.h"
#include "project/project_file.h"
#include "report.h"
#include "scenario_reader.h"
#include "workers.h"

namespace ovelcli::scenario {
namespace {

struct TestOptions {
  std::vector<std::string> scenarios;
  std::vector<std::string> programs;
  std::string junit;
  std::string csv;
  std::string snapshots;  // folder for pictures of failures
  int jobs = 0;
};

// The picture of case i's failure: numbered in the order given, named after the case.
std::string SnapshotPath(const TestOptions& options, size_t i, const std::string& name) {
  if (options.snapshots.empty()) return {};
  std::string file = std::to_string(i + 1) + "-";
  for (char c :
       name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1))
    file += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
  return (std::filesystem::path(options.snapshots) / (file + ".png")).string();
}

int Jobs(const TestOptions& options) {
  if (options.jobs > 0) return options.jobs;
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

std::string Line(const CaseResult& c) {
  const Result& r = c.result;
  if (r.passed) return "PASS " + c.name;
  std::string line = "FAIL " + c.name + ": " + r.message;
  std::error_code ec;
  if (!c.snapshot.empty() && std::filesystem::exists(c.snapshot, ec))
    line += " [picture: " + c.snapshot + "]";
  return line;
}

bool WriteReport(const std::string& path, const std::string& text) {
  std::string error;
  if (ovel::WriteFileAtomically(path, text, error)) return true;
  std::cerr << "ovelsimu-cli: " << error << "\n";
  return false;
}

int Test(const TestOptions& options) {
  std::vector<Scenario> scenarios(options.scenarios.size());
  bool readable = true;
  for (size_t i = 0; i < scenarios.size(); ++i) {
    std::string error;
    if (!ReadScenarioFile(options.scenarios[i], scenarios[i], error)) {
      std::cerr << "ovelsimu-cli: " << error << "\n";
      readable = false;
    }
  }
  if (!readable) return 2;
  if (!options.snapshots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.snapshots, ec);
    if (ec) {
      std::cerr << "ovelsimu-cli: --snapshot " << options.snapshots << ": " << ec.message() << "\n";
      return 2;
    }
  }

  // Every scenario with each program, or with its own.
  std::vector<CaseResult> cases;
  std::vector<const Scenario*> caseScenario;
  for (const Scenario& sc : scenarios) {
    if (options.programs.empty()) {
      cases.push_back({sc.name, sc.name, sc.program, {}, {}});
      caseScenario.push_back(&sc);
    }
    for (const std::string& p : options.programs) {
      cases.push_back({sc.name, scenarios.size() > 1 ? sc.name + ": " + p : p, p, {}, {}});
      caseScenario.push_back(&sc);
    }
  }

  // Lines appear in the order given, each as soon as it and those before are done.
  const bool progress = isatty(STDERR_FILENO) && cases.size() > 1;
  std::vector<bool> finished(cases.size(), false);
  size_t printed = 0, doneCount = 0, passed = 0;
  RunInWorkers(
      cases.size(), Jobs(options),
      [&](size_t i) {
        return RunScenario(*caseScenario[i], options.programs.empty() ? "" : cases[i].program,
                           SnapshotPath(options, i, cases[i].name));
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
  std::cout << passed << " passed, " << cases.size() - passed << " failed\n";

  bool written = true;
  if (!options.junit.empty()) written = WriteReport(options.junit, JUnitXml(cases)) && written;
  if (!options.csv.empty()) written = WriteReport(options.csv, CsvSummary(cases)) && written;
  if (!written) return 2;
  return passed == cases.size() ? 0 : 1;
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
                ->check(CLI::PositiveNumber);
            test->add_option("--junit", options->junit, "write the results as JUnit XML");
            test->add_option("--csv", options->csv,
                             "write a CSV summary: program, passed, failed step, message");
            // Pictures need the drawing of the desktop program, built with the Qt programs.
            if (SchematicPngWriter())
              test->add_option("--snapshot", options->snapshots,
                               "leave a PNG of the circuit at the failing tick in this folder "
                               "for every failure");
            return test;
          },
      .run = [options] { return Test(*options); },
  });
}

}  // namespace ovelcli::scenario
