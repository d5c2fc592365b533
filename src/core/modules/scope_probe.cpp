/*
 * Samples a probe's pins into its window's recorder on each tick while that recorder exists and is
 * sampling.
 */
#include "modules/scope_probe.h"

#include <array>

#include "circuit/nets.h"

namespace ovel {

void ScopeProbe::Tick(TickContext& ctx) {
  const std::shared_ptr<TraceRecorder> r = recorder_.lock();
  if (!r || !r->Sampling()) return;
  std::array<NetSignal, kMaxChannels> inputs{};
  const int n = pinCount();
  for (int i = 0; i < n; ++i) inputs[static_cast<size_t>(i)] = ctx.nets.ClassifyNet(port(i));
  r->Append({inputs.data(), static_cast<size_t>(n)});
}

bool ScopeProbe::Attach(const std::shared_ptr<TraceRecorder>& recorder) {
  // Null passes this check and detaches the probe; a mismatch keeps the recorder attached before.
  if (recorder && recorder->channels() != pinCount()) return false;
  recorder_ = recorder;
  return true;
}

}  // namespace ovel
