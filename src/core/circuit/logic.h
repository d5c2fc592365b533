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
  static const KindInfo kKind;
  Gate() : Component(kKind) {}
  void Tick(TickContext& ctx) override;
};
using TSimuNOTGate = Gate<OwnerType::NOTGate, GateFunction::Not>;
using TSimuANDGate = Gate<OwnerType::ANDGate, GateFunction::And>;
using TSimuORGate = Gate<OwnerType::ORGate, GateFunction::Or>;
using TSimuANDNGate = Gate<OwnerType::ANDNGate, GateFunction::Nand>;
using TSimuORNGate = Gate<OwnerType::ORNGate, GateFunction::Nor>;
// Each kind's descriptor is defined beside the class (the *_kinds.cpp file).
template <>
const KindInfo Gate<OwnerType::NOTGate, GateFunction::Not>::kKind;
template <>
const KindInfo Gate<OwnerType::ANDGate, GateFunction::And>::kKind;
template <>
const KindInfo Gate<OwnerType::ORGate, GateFunction::Or>::kKind;
template <>
const KindInfo Gate<OwnerType::ANDNGate, GateFunction::Nand>::kKind;
template <>
const KindInfo Gate<OwnerType::ORNGate, GateFunction::Nor>::kKind;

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
  static const KindInfo kKind;
  TSimuDFlipFlop() : FlipFlop(kKind) {}
  void Tick(TickContext& ctx) override;
};

class TSimuJKFlipFlop : public FlipFlop {
 public:
  static const KindInfo kKind;
  TSimuJKFlipFlop() : FlipFlop(kKind) {}
  void Tick(TickContext& ctx) override;
};

}  // namespace ovel
