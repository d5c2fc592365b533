// The net cache against the plain walk over whole runs: every example and the full
// palette, with the hand on the devices, end every tick in the same state either way; and
// so do ticks after pins were written directly between them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <tuple>

#include "sample_circuits.h"
#include "sim/simulator.h"
#include "state_runs.h"

namespace ovel {
namespace {

TEST(NetCacheState, EveryExampleTicksAsWithThePlainWalk) {
  const std::string examples = OVEL_SOURCE_DIR "/examples";
  const std::vector<std::string> names = bench::StateRunNames(examples);
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    auto cached = bench::MakeStateRun(examples, name, error);
    auto plain = bench::MakeStateRun(examples, name, error);
    ASSERT_TRUE(cached && plain) << error;
    plain->s.sim.circuit().nets().SetCaching(false);
    for (int t = 1; t <= 2500; ++t) {
      cached->Tick();
      plain->Tick();
      ASSERT_EQ(cached->Digest(), plain->Digest()) << "tick " << t;
    }
  }
}

// Net summaries are kept from tick to tick; whatever changes a pin between ticks, not only
// the commit (here: direct writes of kinds, levels and analog values to random pins), the
// next tick must read what the plain walk reads.
TEST(NetCacheState, ChangesBetweenTicksReachTheNextTick) {
  Simulator cached, plain;
  bench::BuildEveryItemCircuit(cached.circuit());
  bench::BuildEveryItemCircuit(plain.circuit());
  plain.circuit().nets().SetCaching(false);
  std::mt19937 rng(11);
  const size_t pins = cached.circuit().pins().size();
  ASSERT_EQ(pins, plain.circuit().pins().size());
  for (int t = 1; t <= 600; ++t) {
    for (int k = 0; k < 3; ++k) {
      const size_t i = rng() % pins;
      const auto kind = static_cast<PortKind>(rng() % kPortKindCount);
      const int level = static_cast<int>(rng() % 2);
      const double analog = (rng() % 5) / 4.0;
      for (Simulator* s : {&cached, &plain}) {
        TSimuPortInfo& p = *s->circuit().pins()[i];
        switch (t % 3) {
          case 0:
            p.kind = kind;
            break;
          case 1:
            p.level = level;
            break;
          default:
            p.analog = analog;
            break;
        }
      }
    }
    cached.Tick(0.01, 0.01 * t);
    plain.Tick(0.01, 0.01 * t);
    for (size_t i = 0; i < pins; ++i) {
      const TSimuPortInfo& a = *cached.circuit().pins()[i];
      const TSimuPortInfo& b = *plain.circuit().pins()[i];
      ASSERT_EQ(std::tie(a.kind, a.level, a.analog), std::tie(b.kind, b.level, b.analog))
          << "tick " << t << " pin " << i;
    }
    for (size_t c = 0; c < cached.circuit().size(); ++c) {
      nlohmann::json x, y;
      cached.circuit().at(c).DumpState(x);
      plain.circuit().at(c).DumpState(y);
      ASSERT_EQ(x, y) << "tick " << t << " component " << c;
    }
  }
}

}  // namespace
}  // namespace ovel
