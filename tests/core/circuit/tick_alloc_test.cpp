// The tick is the inner loop: once the nets are cached it must not allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "sample_circuits.h"
#include "sim/simulator.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions for this test binary.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
// The no-throw forms too (std::stable_sort's temporary buffer uses them): left to the
// library, they would allocate with an allocator the replaced delete does not match.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
  return operator new(n, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace ovel {
namespace {

long AllocationsDuring(Simulator& sim, int ticks) {
  double now = 0;
  sim.Tick(0.01, now);  // the first tick after wiring builds the net cache
  const long before = g_allocations.load();
  for (int i = 0; i < ticks; ++i) {
    now += 0.01;
    sim.Tick(0.01, now);
  }
  return g_allocations.load() - before;
}

TEST(TickAllocation, SteadyTicksAllocateNothing) {
  Simulator everything;
  bench::BuildEveryItemCircuit(everything.circuit());
  EXPECT_EQ(AllocationsDuring(everything, 200), 0);

  Simulator matrix;
  bench::BuildScannedMatrixCircuit(matrix.circuit());
  EXPECT_EQ(AllocationsDuring(matrix, 200), 0);

  // The counter is live: wiring a circuit does allocate.
  const long before = g_allocations.load();
  Simulator another;
  bench::BuildScannedMatrixCircuit(another.circuit());
  EXPECT_GT(g_allocations.load(), before);
}

}  // namespace
}  // namespace ovel
