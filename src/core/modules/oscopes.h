// Eight-channel oscilloscope probe.
#pragma once

#include "circuit/component.h"

namespace ovel {

class TSimuOScopes : public Component {
 public:
  TSimuOScopes() : Component(OwnerType::OScopes) {}
};

}  // namespace ovel
