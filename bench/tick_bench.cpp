// Ticks per second with cached nets against the plain walk every read used to do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "sample_circuits.h"
#include "sim/simulator.h"

namespace {

using ovel::Simulator;

template <void (*Build)(ovel::Circuit&)>
void TickBench(benchmark::State& state) {
  Simulator sim;
  Build(sim.circuit());
  sim.circuit().nets().SetCaching(state.range(0) != 0);
  double now = 0;
  sim.Tick(0.01, now);  // builds the caches
  for (auto _ : state) {
    now += 0.01;
    sim.Tick(0.01, now);
  }
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(TickBench<ovel::bench::BuildEveryItemCircuit>)
    ->Name("EveryItem")
    ->ArgName("cached")
    ->Arg(1)
    ->Arg(0);
BENCHMARK(TickBench<ovel::bench::BuildScannedMatrixCircuit>)
    ->Name("ScannedMatrix")
    ->ArgName("cached")
    ->Arg(1)
    ->Arg(0);

// Collects each run's CPU time per tick (steadier than wall time on a busy machine) and prints the
// plain/cached ratio per circuit.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.benchmark_name();
      const std::string circuit = name.substr(0, name.find('/'));
      const bool cached = name.find("cached:1") != std::string::npos;
      (cached ? cached_ : plain_)[circuit] = r.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [circuit, t] : cached_)
      if (plain_.count(circuit) && t > 0)
        std::printf("ratio %s: cached tick is %.1f times faster than the plain walk\n",
                    circuit.c_str(), plain_[circuit] / t);
  }

 private:
  std::map<std::string, double> cached_, plain_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
