// What rewind costs: ticks per second with the history recording against the same session
// with it off, measured in the same run; going to a tick of a long run, as a number of plain
// ticks; and the memory a stretch of history takes at the default keyframe interval.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "project/project_file.h"
#include "sample_circuits.h"
#include "sim/session.h"

namespace {

using ovel::Session;

// examples/scan32 (its program scanning the 32 x 32 matrix), or the full-palette circuit
// with a program that keeps the microcontroller busy.
void Scan32(Session& s) {
  ovel::LoadedProject loaded;
  ovel::ProjectError error;
  if (!ovel::ReadProjectFile(OVEL_EXAMPLES_DIR "/scan32.dps", loaded, error)) {
    std::fprintf(stderr, "%s\n", error.message.c_str());
    std::exit(1);
  }
  s.sim.ReplaceCircuit(std::move(loaded.circuit));
  std::ifstream in(OVEL_EXAMPLES_DIR "/scan32.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  s.run.Run(text.str());
}

void EveryItem(Session& s) {
  ovel::bench::BuildEveryItemCircuit(s.sim.circuit());
  s.run.Run(
      "0 REM \"VUDORUZER\"\n10 REM \"A = A + 1\"\n20 REM \"PORTB A\"\n30 REM \"PRINT A\"\n"
      "40 REM \"GOTO 10\"\n");
}

// One NOT gate on itself and no program: what recording adds to a tick that does almost
// nothing else.
void Tiny(Session& s) {
  ovel::bench::BuildTinyCircuit(s.sim.circuit());
}

template <void (*Build)(Session&)>
std::unique_ptr<Session> Make(bool recording) {
  auto s = std::make_unique<Session>();
  s->history.settings.enabled = recording;
  Build(*s);
  s->CircuitChanged();
  s->Tick(0.001, 0.001);  // builds the caches
  return s;
}

template <void (*Build)(Session&)>
void Recording(benchmark::State& state) {
  auto s = Make<Build>(state.range(0) != 0);
  for (auto _ : state) s->Tick(0.001, s->time() + 0.001);
  state.counters["ticks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["history MiB per 100k ticks"] = static_cast<double>(s->history.bytes()) /
                                                 (1 << 20) * 100000.0 /
                                                 static_cast<double>(state.iterations() + 1);
}
BENCHMARK(Recording<Scan32>)->Name("Scan32")->ArgName("recording")->Arg(0)->Arg(1);
BENCHMARK(Recording<EveryItem>)->Name("EveryItem")->ArgName("recording")->Arg(0)->Arg(1);
BENCHMARK(Recording<Tiny>)->Name("Tiny")->ArgName("recording")->Arg(0)->Arg(1);

// Going to ticks of a 600,000-tick run of scan32, each the last one before a keyframe (the
// longest replay).
void GoTo(benchmark::State& state) {
  static std::unique_ptr<Session> s = [] {
    auto made = Make<Scan32>(true);
    while (made->sim.ticks < 600000) made->Tick(0.001, made->time() + 0.001);
    return made;
  }();
  const uint64_t interval = s->history.settings.interval;
  uint64_t k = 0;
  std::string error;
  for (auto _ : state) {
    const uint64_t tick = (k * 7919 % (599000 / interval)) * interval + interval - 1;
    if (!s->GoTo(s->history.first() + tick, error)) state.SkipWithError(error.c_str());
    ++k;
  }
  state.counters["keyframes"] = static_cast<double>(s->history.keyframes());
  state.counters["history MiB"] = static_cast<double>(s->history.bytes()) / (1 << 20);
}
BENCHMARK(GoTo)->Name("GoToScan32of600k")->Unit(benchmark::kMillisecond);

// Each circuit's recording cost as a share of the ticks per second, and a go-to as a number
// of plain scan32 ticks, from the CPU times of this run (the median of the repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration)
        times_[r.run_name.str()].push_back(r.GetAdjustedCPUTime());
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* circuit : {"Scan32", "EveryItem", "Tiny"}) {
      const double off = Median(std::string(circuit) + "/recording:0");
      const double on = Median(std::string(circuit) + "/recording:1");
      if (off > 0 && on > 0)
        std::printf(
            "ratio %s: recording costs %.1f %% of a tick (%.1f ns a tick, %.1f -> %.1f ns)\n",
            circuit, 100.0 * (on / off - 1.0), on - off, off, on);
    }
    const double goTo = Median("GoToScan32of600k"), tick = Median("Scan32/recording:0");
    if (goTo > 0 && tick > 0)
      std::printf("ratio go-to: one go-to in a 600,000-tick run costs %.0f plain scan32 ticks\n",
                  goTo * 1e6 / tick);
  }

 private:
  double Median(const std::string& name) {
    std::vector<double>& v = times_[name];
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
