// A console reporter that keeps each benchmark's CPU time per iteration, the median of
// its repetitions when there are several (the last repetition alone follows whatever
// else the machine was doing just then), and hands them to a function at the end that
// prints ratios measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ovel::bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Times by benchmark name (with its arguments, as the console shows it), in the
  // benchmarks' time unit.
  using Times = std::map<std::string, double>;
  explicit MedianReporter(std::function<void(const Times&)> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") {
          times_[name] = r.GetAdjustedCPUTime();
          medians_[name] = true;
        }
      } else if (!medians_[name]) {
        times_[name] = r.GetAdjustedCPUTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    ratios_(times_);
  }

 private:
  std::function<void(const Times&)> ratios_;
  Times times_;
  std::map<std::string, bool> medians_;
};

// Runs the benchmarks named on the command line with the reporter.
inline int RunWithRatios(int argc, char** argv,
                         std::function<void(const MedianReporter::Times&)> ratios) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace ovel::bench
