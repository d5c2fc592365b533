// Single-channel oscilloscope (audio analyser) probe.
#pragma once

#include "circuit/component.h"

namespace ovel {

class TSimuAudioas : public Component {
 public:
  TSimuAudioas() : Component(OwnerType::Audioas) {}
};

}  // namespace ovel
