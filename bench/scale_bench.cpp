// How costs grow with the size of the work, so that growth is watched rather than guessed:
// - a net read against the net's size: N gate inputs on one net against N gates in a chain
//   (the same number of gates and reads a tick);
// - a statement against the program's length: a loop through L lines, one statement a tick;
// - loading against the component count: parsing a project of N chained gates, per gate.
// At the end it prints each curve as ratios to its smallest size, from the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "kinds/registry.h"
#include "median_reporter.h"
#include "project/project_file.h"
#include "sim/session.h"

namespace {

using ovel::Circuit;
using ovel::Component;
using ovel::PinRef;

const ovel::PaletteItem& NotGate() {
  return *ovel::PaletteByItem(27);
}

// A NOT gate on its own output toggles every tick and drives the rest.
Component& Oscillator(Circuit& c) {
  Component& osc = c.Create(NotGate());
  c.Connect({&osc, 1}, {&osc, 0});
  return osc;
}

void BuildFanOut(Circuit& c, int n) {
  Component& osc = Oscillator(c);
  for (int i = 0; i < n; ++i) c.Connect({&osc, 1}, {&c.Create(NotGate()), 0});
}

void BuildChain(Circuit& c, int n) {
  PinRef out{&Oscillator(c), 1};
  for (int i = 0; i < n; ++i) {
    Component& g = c.Create(NotGate());
    c.Connect(out, {&g, 0});
    out = {&g, 1};
  }
}

template <void (*Build)(Circuit&, int)>
void Ticks(benchmark::State& state) {
  ovel::Simulator sim;
  Build(sim.circuit(), static_cast<int>(state.range(0)));
  double now = 0.01;
  sim.Tick(0.01, now);  // builds the caches
  for (auto _ : state) {
    now += 0.01;
    sim.Tick(0.01, now);
  }
}
BENCHMARK(Ticks<BuildFanOut>)->Name("NetReaders")->ArgName("n")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(Ticks<BuildChain>)->Name("GateChain")->ArgName("n")->Arg(10)->Arg(100)->Arg(1000);

// Lines 10, 20, ... count; the last one jumps back to 10.
std::string CountingProgram(int lines) {
  std::string text = "0 REM \"VUDORUZER\"\n";
  for (int i = 1; i < lines - 1; ++i) text += std::to_string(i * 10) + " REM \"A = A + 1\"\n";
  text += std::to_string((lines - 1) * 10) + " REM \"GOTO 10\"\n";
  return text;
}

void Statements(benchmark::State& state) {
  ovel::Session s;
  s.history.settings.enabled = false;
  s.sim.circuit().Place(ovel::PaletteBySlot(Circuit::kMcuSlot));
  s.CircuitChanged();
  s.run.Run(CountingProgram(static_cast<int>(state.range(0))));
  s.Tick(0.001, 0.001);
  for (auto _ : state) s.Tick(0.001, s.time() + 0.001);
}
BENCHMARK(Statements)->ArgName("lines")->Arg(10)->Arg(100)->Arg(1000)->Arg(5000);

void Load(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text;
  {
    ovel::Simulator sim;
    BuildChain(sim.circuit(), n - 1);
    text = ovel::WriteProjectXml(sim.circuit());
  }
  for (auto _ : state) {
    ovel::LoadedProject loaded;
    ovel::ProjectError error;
    if (!ovel::ParseProject(text, "scale", loaded, error)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(loaded.circuit.get());
  }
  state.counters["per component"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(Load)
    ->ArgName("components")
    ->Arg(300)
    ->Arg(3000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

void Curve(const ovel::bench::MedianReporter::Times& t, const char* what, const std::string& name,
           const char* arg, std::initializer_list<int> sizes, bool perItem) {
  const std::string first = name + "/" + arg + ":" + std::to_string(*sizes.begin());
  if (!t.count(first)) return;
  const double base = t.at(first) / (perItem ? *sizes.begin() : 1);
  std::printf("%s:", what);
  for (int n : sizes) {
    const std::string key = name + "/" + arg + ":" + std::to_string(n);
    if (t.count(key)) std::printf("  %d: %.2f", n, t.at(key) / (perItem ? n : 1) / base);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  return ovel::bench::RunWithRatios(argc, argv, [](const ovel::bench::MedianReporter::Times& t) {
    std::printf("\ngrowth, as ratios to the smallest size (1.00 = no growth):\n");
    for (int n : {10, 100, 1000}) {
      const std::string readers = "NetReaders/n:" + std::to_string(n);
      const std::string chain = "GateChain/n:" + std::to_string(n);
      if (t.count(readers) && t.count(chain))
        std::printf("%d readers on one net against %d chained gates: %.2f\n", n, n,
                    t.at(readers) / t.at(chain));
    }
    Curve(t, "statement cost by program length", "Statements", "lines", {10, 100, 1000, 5000},
          false);
    Curve(t, "load cost per component by component count", "Load", "components", {300, 3000, 30000},
          true);
  });
}
