// The devices of the two recording instruments. A probe holds no signal of its own:
// each tick, while the recorder of its window is attached and sampling, it classifies
// every input and appends one point per channel to that recorder. The recorder
// belongs to the window and outlives the device (see modules/instruments.h).
#pragma once

#include <memory>

#include "circuit/component.h"
#include "modules/trace_recorder.h"

namespace ovel {

class ScopeProbe : public Component {
 public:
  static constexpr int kMaxChannels = 8;

  explicit ScopeProbe(const KindInfo& kind) : Component(kind) {}

  // Classifies all inputs first, then appends one point per channel.
  void Tick(TickContext& ctx) override;

  // The recorder must have one channel per pin; a mismatched one is not attached.
  bool Attach(const std::shared_ptr<TraceRecorder>& recorder);
  std::shared_ptr<TraceRecorder> recorder() const { return recorder_.lock(); }

 private:
  std::weak_ptr<TraceRecorder> recorder_;
};

}  // namespace ovel
