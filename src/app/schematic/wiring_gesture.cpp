#include "schematic/wiring_gesture.h"

namespace ovelapp {

int WiringGesture::Release(ovel::Circuit& circuit, ovel::PinRef hit) {
  if (!hit.valid()) {
    count_ = 0;
    return -1;
  }
  pins_[static_cast<size_t>(count_)] = hit;
  ++count_;
  if (count_ < 2) return -1;
  if (pins_[0] == pins_[1]) {
    count_ = 1;  // the pending pin clicked again stays pending
    return -1;
  }
  count_ = 0;
  // Both pins must still belong to listed components (Reset() normally sees to it).
  if (circuit.IndexOf(pins_[0].comp) < 0 || circuit.IndexOf(pins_[1].comp) < 0) return -1;
  return circuit.Connect(pins_[0], pins_[1]);  // -1 for a duplicate, silently
}

}  // namespace ovelapp
