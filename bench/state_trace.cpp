// Prints a digest of the whole state after every tick, chained over a run, for every
// example and the full palette: two builds (or the net cache against the plain walk, with
// --plain) that print the same lines produced the same states tick by tick.
// bench/state-compare.sh runs it for two commits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "state_runs.h"

int main(int argc, char** argv) {
  uint64_t ticks = 5000;
  bool plain = false, everyTick = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plain") == 0) {
      plain = true;
    } else if (std::strcmp(argv[i], "--every-tick") == 0) {
      everyTick = true;
    } else if (std::strcmp(argv[i], "--ticks") == 0 && i + 1 < argc) {
      ticks = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: state_trace [--ticks N] [--plain] [--every-tick]\n");
      return 2;
    }
  }
  for (const std::string& name : ovel::bench::StateRunNames(OVEL_EXAMPLES_DIR)) {
    std::string error;
    auto run = ovel::bench::MakeStateRun(OVEL_EXAMPLES_DIR, name, error);
    if (!run) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    run->s.sim.circuit().nets().SetCaching(!plain);
    uint64_t chain = 0;
    for (uint64_t t = 1; t <= ticks; ++t) {
      run->Tick();
      chain = chain * 31 + run->Digest();
      if (everyTick)
        std::printf("%s %llu %016llx\n", name.c_str(), static_cast<unsigned long long>(t),
                    static_cast<unsigned long long>(chain));
    }
    std::printf("%s %llu ticks %016llx\n", name.c_str(), static_cast<unsigned long long>(ticks),
                static_cast<unsigned long long>(chain));
  }
  return 0;
}
