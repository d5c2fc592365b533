// The two-click wiring gesture: a left release on a pin makes it pending, a left release
// on another pin asks to join the two; a release off any pin cancels. The gesture only
// decides; the editor makes the wire.
#pragma once

#include <array>

#include "circuit/circuit.h"

namespace ovel::edit {

struct WiringOutcome {
  enum Kind {
    Nothing,    // a pin became (or stayed) pending, or the gesture was cancelled
    Join,       // from and to are to be joined by a new wire
    Duplicate,  // from and to are already joined directly: refused
  };
  Kind kind = Nothing;
  PinRef from, to;
};

class WiringGesture {
 public:
  // One qualifying release; `hit` is the pin under it (invalid when none).
  WiringOutcome Release(const Circuit& circuit, PinRef hit);
  // Pending pins must not outlive their components.
  void Reset() { count_ = 0; }
  int count() const { return count_; }
  PinRef pending() const { return count_ > 0 ? pins_[0] : PinRef{}; }

 private:
  std::array<PinRef, 2> pins_{};
  int count_ = 0;
};

}  // namespace ovel::edit
