// Eight-channel oscilloscope probe (inputs A to H); its trace lives in the window's
// recorder.
#pragma once

#include "circuit/hand_operated.h"
#include "modules/scope_probe.h"

namespace ovel {

class TSimuOScopes : public ScopeProbe, public HandOperated {
 public:
  static constexpr int kChannels = 8;
  static const KindInfo kKind;
  TSimuOScopes() : ScopeProbe(kKind) {}
  // A single click opens the window once it is sure to be no double-click.
  DeviceWindow Click(Point) override { return DeviceWindow::Oscilloscope; }
  DeviceWindow window() const override { return DeviceWindow::Oscilloscope; }
};

}  // namespace ovel
