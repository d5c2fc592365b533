#include "edit/wiring.h"

namespace ovel::edit {

WiringOutcome WiringGesture::Release(const Circuit& circuit, PinRef hit) {
  if (!hit.valid()) {
    count_ = 0;
    return {};
  }
  pins_[static_cast<size_t>(count_)] = hit;
  ++count_;
  if (count_ < 2) return {};
  if (pins_[0] == pins_[1]) {
    count_ = 1;  // the pending pin clicked again stays pending
    return {};
  }
  count_ = 0;
  // Both pins must still belong to listed components (Reset() normally sees to it).
  if (circuit.IndexOf(pins_[0].comp) < 0 || circuit.IndexOf(pins_[1].comp) < 0) return {};
  // A second wire between two pins already joined directly is refused.
  const auto kind =
      circuit.Linked(pins_[0], pins_[1]) ? WiringOutcome::Duplicate : WiringOutcome::Join;
  return {kind, pins_[0], pins_[1]};
}

}  // namespace ovel::edit
