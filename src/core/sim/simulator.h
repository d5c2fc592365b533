// Holds one circuit and drives it tick by tick: clear the pending list, run every
// component's behaviour in component-list order, commit.
#pragma once

#include <cstdint>
#include <memory>

#include "circuit/circuit.h"
#include "circuit/port.h"

namespace ovel {

class Simulator {
 public:
  Simulator();

  Circuit& circuit() { return *circuit_; }
  const Circuit& circuit() const { return *circuit_; }
  // Swaps in a circuit built elsewhere (a project read completely before it replaces this one).
  void ReplaceCircuit(std::unique_ptr<Circuit> next);

  void Tick(double deltaTime, double newTime);

  // The microcontroller's step; nothing runs on its tick without one.
  void SetProgram(ProgramStep* program) { program_ = program; }
  PendingPorts& pending() { return pending_; }

  double motorRate = 200.0;  // degrees per second at full speed
  uint64_t ticks = 0;        // simulated so far

 private:
  std::unique_ptr<Circuit> circuit_;
  PendingPorts pending_;
  ProgramStep* program_ = nullptr;
};

}  // namespace ovel
