#pragma once

#include <memory>

#include "circuit/component.h"

namespace ovel {

// Builds a component of the given class with its pins, port records and initial state.
std::unique_ptr<Component> CreateComponent(OwnerType type);

}  // namespace ovel
