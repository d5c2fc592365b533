// Single-channel oscilloscope (audio analyser) probe; its trace lives in the window's
// recorder.
#pragma once

#include "modules/scope_probe.h"

namespace ovel {

class TSimuAudioas : public ScopeProbe {
 public:
  static constexpr int kChannels = 1;
  TSimuAudioas() : ScopeProbe(OwnerType::Audioas) {}
};

}  // namespace ovel
