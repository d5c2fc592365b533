/*
 * Steps the gates and flip-flops: Tick reads the input nets through ctx.nets, works out the new
 * output and queues it in ctx.pending instead of writing the port. The flip-flops try SetReset
 * first, let a clock edge count only when it returns false, and leave storing and queueing the
 * pair to Update. prevClock carries the clock level from one tick to the next, so it is written
 * last.
 */
#include "circuit/logic.h"

#include <nlohmann/json.hpp>

#include "circuit/nets.h"

namespace ovel {

template <OwnerType Type, GateFunction F>
void Gate<Type, F>::Tick(TickContext& ctx) {
  const bool a = ctx.nets.ReadPin(port(0)) != 0;
  int out;
  if constexpr (F == GateFunction::Not) {
    out = a ? 0 : 1;
  } else {
    // Read only for two-input gates: on a NOT gate port(1) is the output pin.
    const bool b = ctx.nets.ReadPin(port(1)) != 0;
    if constexpr (F == GateFunction::And) out = a && b;
    if constexpr (F == GateFunction::Or) out = a || b;
    if constexpr (F == GateFunction::Nand) out = !(a && b);
    if constexpr (F == GateFunction::Nor) out = !(a || b);
  }
  QueuePort(ctx.pending, port(pinCount() - 1), PortKind::DIGITAL_OUT, out);
}

template class Gate<OwnerType::NOTGate, GateFunction::Not>;
template class Gate<OwnerType::ANDGate, GateFunction::And>;
template class Gate<OwnerType::ORGate, GateFunction::Or>;
template class Gate<OwnerType::ANDNGate, GateFunction::Nand>;
template class Gate<OwnerType::ORNGate, GateFunction::Nor>;

void FlipFlop::DumpState(nlohmann::json& out) const {
  out = {{"q", q}, {"qBar", qBar}, {"prevClock", prevClock}};
}

// S low alone gives (1, 0) and R low alone (0, 1); with both low, q and qBar are both 1.
bool FlipFlop::SetReset(bool sLow, bool rLow, uint8_t& newQ, uint8_t& newQBar) {
  if (!sLow && !rLow) return false;
  newQ = sLow ? 1 : 0;
  newQBar = rLow ? 1 : 0;
  return true;
}

void FlipFlop::Update(TickContext& ctx, uint8_t newQ, uint8_t newQBar, int qPin, int qBarPin) {
  if (newQ == q && newQBar == qBar) return;
  q = newQ;
  qBar = newQBar;
  QueuePort(ctx.pending, port(qPin), PortKind::DIGITAL_OUT, q);
  QueuePort(ctx.pending, port(qBarPin), PortKind::DIGITAL_OUT, qBar);
}

void TSimuDFlipFlop::Tick(TickContext& ctx) {
  const bool sLow = ctx.nets.ReadPin(port(0)) == 0;
  const bool d = ctx.nets.ReadPin(port(1)) != 0;
  const bool clock = ctx.nets.ReadPin(port(2)) != 0;
  const bool rLow = ctx.nets.ReadPin(port(3)) == 0;
  uint8_t nq = q, nqb = qBar;
  // Rising edge. prevClock starts at 1, so a clock already high on the first tick loads nothing.
  if (!SetReset(sLow, rLow, nq, nqb) && clock && prevClock == 0) {
    nq = d ? 1 : 0;
    nqb = d ? 0 : 1;
  }
  Update(ctx, nq, nqb, 4, 5);
  prevClock = clock ? 1 : 0;
}

void TSimuJKFlipFlop::Tick(TickContext& ctx) {
  const bool sLow = ctx.nets.ReadPin(port(0)) == 0;
  const bool j = ctx.nets.ReadPin(port(1)) != 0;
  const bool clock = ctx.nets.ReadPin(port(2)) != 0;
  const bool k = ctx.nets.ReadPin(port(3)) != 0;
  const bool rLow = ctx.nets.ReadPin(port(4)) == 0;
  uint8_t nq = q, nqb = qBar;
  if (!SetReset(sLow, rLow, nq, nqb) && prevClock == 1 && !clock) {
    if (!j && k) {
      nq = 0;
      nqb = 1;
    } else if (j && !k) {
      nq = 1;
      nqb = 0;
    } else if (j && k) {
      nq = q ? 0 : 1;
      nqb = qBar ? 0 : 1;
    }
  }
  Update(ctx, nq, nqb, 5, 6);
  // Recorded even while S or R is low, so an edge during that time is not acted on later.
  prevClock = clock ? 1 : 0;
}

}  // namespace ovel
