// The net cache against the plain walk over whole runs: every example and the full
// palette, with the hand on the devices, end every tick in the same state either way.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ovel
