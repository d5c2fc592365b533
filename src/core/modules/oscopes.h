// Eight-channel oscilloscope probe (inputs A to H); its trace lives in the window's
// recorder.
#pragma once

#include "modules/scope_probe.h"

namespace ovel {

class TSimuOScopes : public ScopeProbe {
 public:
  static constexpr int kChannels = 8;
  TSimuOScopes() : ScopeProbe(OwnerType::OScopes) {}
};

}  // namespace ovel
