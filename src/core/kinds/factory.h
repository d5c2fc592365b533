// Builds components of any registered kind (kinds/registry.h).
#pragma once

#include <memory>

#include "circuit/circuit.h"
#include "circuit/component.h"

namespace ovel {

// Builds a component of the given class with its pins, port records and initial state;
// nullptr for an owner type no kind has.
std::unique_ptr<Component> CreateComponent(OwnerType type);

// An empty circuit that builds its components with CreateComponent.
inline std::unique_ptr<Circuit> NewCircuit() {
  return std::make_unique<Circuit>(CreateComponent);
}

}  // namespace ovel
