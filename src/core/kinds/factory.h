// The one place that knows every component class, the devices of the circuit folder and
// the modules alike.
#pragma once

#include <memory>

#include "circuit/circuit.h"
#include "circuit/component.h"

namespace ovel {

// Builds a component of the given class with its pins, port records and initial state.
std::unique_ptr<Component> CreateComponent(OwnerType type);

// An empty circuit that builds its components with CreateComponent.
inline std::unique_ptr<Circuit> NewCircuit() {
  return std::make_unique<Circuit>(CreateComponent);
}

}  // namespace ovel
