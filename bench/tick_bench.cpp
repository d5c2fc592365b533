// Ticks per second with cached nets against the plain walk every read used to do, and the
// full-palette tick against its floor: as many dependent loads that hit the L1 cache as the
// tick makes reads and writes, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "median_reporter.h"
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
  state.counters["pins"] = static_cast<double>(sim.circuit().pins().size());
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

// The reads and writes of one full-palette tick.
uint64_t EveryItemAccesses() {
  Simulator sim;
  ovel::bench::BuildEveryItemCircuit(sim.circuit());
  sim.Tick(0.01, 0.01);
  const uint64_t before = sim.circuit().nets().reads();
  sim.Tick(0.01, 0.02);
  return sim.circuit().nets().reads() - before + sim.pending().size();
}

// The floor: one dependent load per read and write, each an L1 hit (a walk around a
// shuffled ring of 256 indices, 1 KiB).
void Floor(benchmark::State& state) {
  static const uint64_t accesses = EveryItemAccesses();
  std::vector<uint32_t> order(256), ring(256);
  std::iota(order.begin(), order.end(), 0u);
  std::shuffle(order.begin() + 1, order.end(), std::mt19937(1));
  for (size_t i = 0; i < order.size(); ++i) ring[order[i]] = order[(i + 1) % order.size()];
  uint32_t at = 0;
  for (auto _ : state) {
    for (uint64_t k = 0; k < accesses; ++k) at = ring[at];
    benchmark::DoNotOptimize(at);
  }
  state.counters["loads"] = static_cast<double>(accesses);
}
BENCHMARK(Floor)->Name("EveryItemFloor");

void PrintRatios(const ovel::bench::MedianReporter::Times& t) {
  for (const char* circuit : {"EveryItem", "ScannedMatrix"}) {
    const std::string cached = std::string(circuit) + "/cached:1";
    const std::string plain = std::string(circuit) + "/cached:0";
    if (t.count(cached) && t.count(plain))
      std::printf("ratio %s: cached tick is %.1f times faster than the plain walk\n", circuit,
                  t.at(plain) / t.at(cached));
  }
  if (t.count("EveryItem/cached:1") && t.count("EveryItemFloor"))
    std::printf("ratio EveryItem: the cached tick takes %.2f times its floor\n",
                t.at("EveryItem/cached:1") / t.at("EveryItemFloor"));
}

}  // namespace

int main(int argc, char** argv) {
  return ovel::bench::RunWithRatios(argc, argv, PrintRatios);
}
