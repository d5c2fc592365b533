#include "sim/simulator.h"

#include "kinds/factory.h"

namespace ovel {

Simulator::Simulator() : circuit_(NewCircuit()) {}

void Simulator::ReplaceCircuit(std::unique_ptr<Circuit> next) {
  pending_.Clear();
  circuit_ = std::move(next);
}

void Simulator::Tick(double deltaTime, double newTime) {
  // Room for every pin to be queued a few times, so the tick itself never allocates.
  const size_t room = circuit_->pins().size() * 4 + 256;
  if (pending_.entries().capacity() < room) pending_.Reserve(room);
  pending_.Clear();
  TickContext ctx{deltaTime, newTime, motorRate, circuit_->nets(), pending_, program_};
  const size_t n = circuit_->size();
  circuit_->nets().BeginTick();
  for (size_t i = 0; i < n; ++i) circuit_->at(i).Tick(ctx);
  circuit_->nets().EndTick();
  pending_.Commit();
  ++ticks;
}

}  // namespace ovel
