// Circuits used by the tick benchmark and by the allocation check.
#pragma once

#include "circuit/circuit.h"

namespace ovel::bench {

// One of every palette item; every device input is wired to an MCU pin, a supply,
// or a gate output, and the MCU's pins drive levels, pulses and analog values.
void BuildEveryItemCircuit(Circuit& c);

// A 32 x 32 dot matrix scanned through the output expander by wired logic: a NOT gate
// oscillating on itself clocks the expander and a ripple counter of JK flip-flops
// picks the output group; gates feed the data lines.
void BuildScannedMatrixCircuit(Circuit& c);

// The smallest busy circuit: one NOT gate wired to itself, toggling every tick.
void BuildTinyCircuit(Circuit& c);

}  // namespace ovel::bench
