// Logic gates and flip-flops. Inputs are low only when they read exactly 0; an
// undriven input counts as high. Outputs change one tick after their inputs.
#pragma once

#include <cstdint>

#include "circuit/component.h"
#include "circuit/state_io.h"

namespace ovel {

enum class GateFunction { Not, And, Or, Nand, Nor };

template <OwnerType Type, GateFunction F>
class Gate : public Component {
 public:
  Gate() : Component(Type) {}
  void Tick(TickContext& ctx) override;
};
using TSimuNOTGate = Gate<OwnerType::NOTGate, GateFunction::Not>;
using TSimuANDGate = Gate<OwnerType::ANDGate, GateFunction::And>;
using TSimuORGate = Gate<OwnerType::ORGate, GateFunction::Or>;
using TSimuANDNGate = Gate<OwnerType::ANDNGate, GateFunction::Nand>;
using TSimuORNGate = Gate<OwnerType::ORNGate, GateFunction::Nor>;

// Shared by both flip-flops: the pair (q, qBar), the last clock, asynchronous set/reset.
class FlipFlop : public Component {
 public:
  void DumpState(nlohmann::json& out) const override;
  uint8_t prevClock = 1;
  uint8_t q = 0;
  uint8_t qBar = 1;
  OVEL_COMPONENT_STATE(prevClock, q, qBar)

 protected:
  using Component::Component;
  // Stores the new pair and queues the outputs when it differs from the stored one.
  void Update(TickContext& ctx, uint8_t newQ, uint8_t newQBar, int qPin, int qBarPin);
  // The set/reset pair when S or R is low; false when neither is.
  static bool SetReset(bool sLow, bool rLow, uint8_t& newQ, uint8_t& newQBar);
};

class TSimuDFlipFlop : public FlipFlop {
 public:
  TSimuDFlipFlop() : FlipFlop(OwnerType::DFlipFlop) {}
  void Tick(TickContext& ctx) override;
};

class TSimuJKFlipFlop : public FlipFlop {
 public:
  TSimuJKFlipFlop() : FlipFlop(OwnerType::JKFlipFlop) {}
  void Tick(TickContext& ctx) override;
};

}  // namespace ovel
