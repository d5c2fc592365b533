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
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "../session.h"
#include "picture_sizes.h"
#include "report.h"
#include "report_output.h"
#include "results_file.h"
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
  bool noModelCheck = false;
  std::string totals;   // per-program totals (CSV)
  std::string results;  // a JSON line per finished run
  std::string resume;   // a result file whose runs are not repeated; new ones are added
  std::string shard;    // K/N
};

struct MergeOptions {
  std::vector<std::string> files;
  std::string junit, csv, totals;
  bool summary = false;
};

int Refuse(const std::string& message) {
  std::cerr << "ovelsimu-cli: " << OneLine(message) << "\n";
  return kUnusable;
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

// A stable number of a program's path (FNV-1a), so that the shard a program goes to does
// not depend on the other programs: a late hand-in moves nobody.
uint64_t StableHash(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// "K/N" with 1 <= K <= N.
bool ParseShard(const std::string& text, size_t& k, size_t& n) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const auto whole = [](const std::string& t, size_t& v) {
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size();
  };
  return whole(text.substr(0, slash), k) && whole(text.substr(slash + 1), n) && k >= 1 && k <= n;
}

// A result's key in a result file, to find the runs --resume need not repeat.
std::string RecordKey(const CaseResult& c) {
  return OneLine(c.file) + "\n" + OneLine(c.name) + "\n" + OneLine(c.program);
}

// With --programs, each scenario's own program (its model solution) must pass it, or the
// scenario would grade unfairly: false with what failed.
bool ModelsPass(const std::vector<Scenario>& scenarios, int jobs, double timeout) {
  std::vector<const Scenario*> models;
  for (const Scenario& sc : scenarios)
    if (!sc.program.empty()) models.push_back(&sc);
  bool all = true;
  RunInWorkers(
      models.size(), {jobs, timeout}, [&](size_t i) { return RunScenario(*models[i], {}); },
      [&](size_t i, const Result& r) {
        if (r.passed) return;
        all = false;
        std::cerr << "ovelsimu-cli: "
                  << OneLine(models[i]->file + ": " + models[i]->FullName() + ": its own program " +
                             models[i]->program + " fails it: " + r.message)
                  << " (--no-model-check runs it anyway)\n";
      });
  return all;
}

bool HasPictures(const std::vector<Scenario>& scenarios) {
  for (const Scenario& sc : scenarios)
    for (const Step& step : sc.steps)
      if (step.kind == Step::Kind::Picture) return true;
  return false;
}

// The drawing starts Qt, which this process must not have before it forks the runs: the
// check runs in a worker of its own.
std::vector<std::string> MisfitPicturesApart(const std::vector<Scenario>& scenarios) {
  std::vector<std::string> misfits;
  RunInWorkers(
      1, {1, 0.0},
      [&](size_t) {
        Result r;
        for (const std::string& m : MisfitPictures(scenarios)) r.message += m + "\n";
        return r;
      },
      [&](size_t, const Result& r) {
        for (size_t from = 0; from < r.message.size();) {
          const size_t end = r.message.find('\n', from);
          misfits.push_back(r.message.substr(from, end - from));
          from = end + 1;
        }
      });
  return misfits;
}

int Test(const TestOptions& options) {
  if (options.updatePictures && !options.programs.empty())
    return Refuse(
        "--update-pictures draws the references with the scenarios' own programs; "
        "leave out --programs");
  size_t shard = 1, shards = 1;
  if (!options.shard.empty() && !ParseShard(options.shard, shard, shards))
    return Refuse("--shard must be K/N with 1 <= K <= N, got '" + options.shard + "'");
  if (!options.resume.empty() && !options.results.empty() && options.resume != options.results)
    return Refuse("--resume writes its new results to the file it resumes; leave out --results");
  const ReportFiles files{options.junit, options.csv, options.totals,
                          options.resume.empty() ? options.results : options.resume};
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
  if (!options.updatePictures && readable && HasPictures(scenarios))
    for (const std::string& misfit : MisfitPicturesApart(scenarios)) {
      std::cerr << "ovelsimu-cli: " << OneLine(misfit) << "\n";
      readable = false;
    }
  if (!readable) return kUnusable;
  DistinctNames(scenarios);
  if (std::string error; !ReportsUsable(files, error)) return Refuse(error);
  if (!options.snapshots.empty()) {
    std::error_code ec;
    fs::create_directories(options.snapshots, ec);
    if (ec) return Refuse("--snapshot " + options.snapshots + ": " + ec.message());
  }

  // Every scenario with each program, or with its own; those of this shard that the
  // filter lets through.
  std::vector<CaseResult> cases;
  std::vector<const Scenario*> caseScenario;
  const bool severalScenarios = scenarios.size() > 1;
  size_t order = 0;
  for (const Scenario& sc : scenarios) {
    std::vector<std::string> programs = options.programs;
    if (programs.empty()) programs.push_back({});
    for (const std::string& p : programs) {
      CaseResult c;
      c.scenario = sc.FullName();
      c.name = p.empty() ? sc.FullName() : p;
      c.program = p.empty() ? sc.program : p;
      c.maxPoints = sc.MaxPoints();
      c.order = order++;
      c.file = sc.file;
      for (size_t k = 0; k < sc.steps.size(); ++k) {
        const Step& step = sc.steps[k];
        c.labels.push_back(StepLabel(step, k + 1));
        c.plainLabels.push_back("step " + std::to_string(k + 1) + " (" + step.verb + ", line " +
                                std::to_string(step.line) + ")");
        c.stepPoints.push_back(step.points);
        c.hidden.push_back(step.hidden);
      }
      for (const Forbidden& f : sc.never) {
        c.neverLabels.push_back("never" + (f.name.empty() ? "" : " \"" + f.name + "\"") +
                                " (line " + std::to_string(f.line) + ")");
        c.neverPoints.push_back(f.points);
      }
      if (!p.empty() && severalScenarios) c.name = sc.FullName() + ": " + p;
      if (!Matches(options.filter, c.name)) continue;
      if (StableHash(p.empty() ? c.name : p) % shards != shard - 1) continue;
      cases.push_back(std::move(c));
      caseScenario.push_back(&sc);
    }
  }
  if (cases.empty() && !options.filter.empty())
    return Refuse("--filter '" + options.filter + "' matches no run");
  if (!options.programs.empty() && !options.noModelCheck &&
      !ModelsPass(scenarios, Jobs(options), static_cast<double>(options.timeout)))
    return kUnusable;

  // The runs a result file already holds are not repeated.
  std::vector<bool> finished(cases.size(), false);
  if (!options.resume.empty() && fs::exists(options.resume)) {
    std::vector<CaseResult> earlier;
    std::string error;
    if (!ReadRecords(options.resume, earlier, error)) return Refuse(error);
    std::map<std::string, const CaseResult*> byKey;
    for (const CaseResult& e : earlier) byKey[RecordKey(e)] = &e;
    for (size_t i = 0; i < cases.size(); ++i)
      if (auto it = byKey.find(RecordKey(cases[i])); it != byKey.end()) {
        cases[i].result = it->second->result;
        finished[i] = true;
      }
  }
  ResultsWriter results;
  if (!files.results.empty()) {
    std::string error;
    if (!results.Open(files.results, !options.resume.empty(), error)) return Refuse(error);
  }
  std::vector<size_t> toRun;
  for (size_t i = 0; i < cases.size(); ++i)
    if (!finished[i]) toRun.push_back(i);

  // Lines appear in the order given, each as soon as it and those before are done.
  const bool progress = isatty(STDERR_FILENO) && toRun.size() > 1;
  size_t printed = 0, doneCount = 0, passed = 0;
  const auto printReady = [&] {
    for (; printed < cases.size() && finished[printed]; ++printed)
      std::cout << Line(cases[printed]) << "\n" << std::flush;
  };
  printReady();
  RunInWorkers(
      toRun.size(), {Jobs(options), static_cast<double>(options.timeout)},
      [&](size_t n) {
        const size_t i = toRun[n];
        return RunScenario(*caseScenario[i],
                           {options.programs.empty() ? "" : cases[i].program,
                            SnapshotPath(options, i, cases[i].name), options.updatePictures});
      },
      [&](size_t n, const Result& r) {
        const size_t i = toRun[n];
        cases[i].result = r;
        cases[i].snapshot = SnapshotPath(options, i, cases[i].name);
        results.Write(cases[i]);
        finished[i] = true;
        ++doneCount;
        passed += r.passed ? 1 : 0;
        if (progress) std::cerr << "\r\033[K";
        printReady();
        if (progress && doneCount < toRun.size())
          std::cerr << "[" << doneCount << "/" << toRun.size() << "] " << passed << " passed, "
                    << doneCount - passed << " failed" << std::flush;
      });
  std::string error;
  const bool resultsWritten = results.Finish(error);
  if (!resultsWritten) std::cerr << "ovelsimu-cli: " << error << "\n";
  const int code = FinishReports(cases, !options.programs.empty(), options.summary, files);
  return resultsWritten ? code : kReportsNotWritten;
}

// `merge RESULTS.jsonl...`: the reports of a run made of its shards' result files.
int Merge(const MergeOptions& options) {
  const ReportFiles files{options.junit, options.csv, options.totals, {}};
  if (std::string error; !ReportsUsable(files, error)) return Refuse(error);
  std::map<size_t, CaseResult> byOrder;  // a result given twice counts once
  bool programs = false;
  for (const std::string& path : options.files) {
    std::vector<CaseResult> read;
    std::string error;
    if (!ReadRecords(path, read, error)) return Refuse(error);
    for (CaseResult& c : read) {
      programs = programs || c.name != c.scenario;
      byOrder[c.order] = std::move(c);
    }
  }
  std::vector<CaseResult> cases;
  for (auto& [order, c] : byOrder) cases.push_back(std::move(c));
  for (const CaseResult& c : cases) std::cout << Line(c) << "\n";
  return FinishReports(cases, programs, options.summary, files);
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
                             "seconds of processor time a run may take before it is ended as an "
                             "error (default " +
                                 std::to_string(kDefaultTimeoutSeconds) + "; 0: no limit)")
                ->check(AtLeast(0));
            test->add_option("--junit", options->junit, "write the results as JUnit XML");
            test->add_option("--csv", options->csv,
                             "write a CSV summary: scenario, program, passed, points, max points, "
                             "failed step, message, error");
            test->add_option("--filter", options->filter,
                             "run only the cases whose name contains PATTERN (* and ? allowed)");
            test->add_flag("--summary", options->summary,
                           "after the totals, how many runs passed each step");
            test->add_option("--totals", options->totals,
                             "write each program's totals as CSV: program, runs, passed, failed, "
                             "errors, points, max points");
            test->add_option("--results", options->results,
                             "write a JSON line per run as it finishes (for --resume and merge)");
            test->add_option("--resume", options->resume,
                             "skip the runs this result file holds; append the others to it");
            test->add_option("--shard", options->shard,
                             "run only part K of N (K/N), chosen by a hash of each program's path");
            test->add_flag("--no-model-check", options->noModelCheck,
                           "with --programs, do not first check each scenario with its own "
                           "program");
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
  auto merged = std::make_shared<MergeOptions>();
  RegisterSubcommand(Subcommand{
      .add =
          [merged](CLI::App& app) {
            auto* merge = app.add_subcommand(
                "merge", "Make the reports of a test run from the result files of its shards");
            merge->add_option("RESULTS", merged->files, "result files (test --results)")
                ->required();
            merge->add_option("--junit", merged->junit, "write the results as JUnit XML");
            merge->add_option("--csv", merged->csv, "write the CSV summary");
            merge->add_option("--totals", merged->totals, "write each program's totals as CSV");
            merge->add_flag("--summary", merged->summary,
                            "after the totals, how many runs passed each step");
            return merge;
          },
      .run = [merged] { return Merge(*merged); },
  });
}

}  // namespace ovelcli::scenario
