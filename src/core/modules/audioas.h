// Single-channel oscilloscope (audio analyser) probe; its trace lives in the window's
// recorder.
#pragma once

#include "circuit/hand_operated.h"
#include "modules/scope_probe.h"

namespace ovel {

class TSimuAudioas : public ScopeProbe, public HandOperated {
 public:
  static constexpr int kChannels = 1;
  static const KindInfo kKind;
  TSimuAudioas() : ScopeProbe(kKind) {}
  // A single click opens the window once it is sure to be no double-click.
  DeviceWindow Click(Point) override { return DeviceWindow::AudioAnalyser; }
  DeviceWindow window() const override { return DeviceWindow::AudioAnalyser; }
};

}  // namespace ovel
