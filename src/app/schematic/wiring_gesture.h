// The two-click wiring gesture: a left release on a pin makes it pending, a left
// release on another pin joins the two; a release off any pin cancels.
#pragma once

#include <array>

#include "circuit/circuit.h"

namespace ovelapp {

class WiringGesture {
 public:
  // One qualifying release; `hit` is the pin under it (invalid when none).
  // Returns the index of a new wire, or -1.
  int Release(ovel::Circuit& circuit, ovel::PinRef hit);

  // Pending pins must not outlive their components: called whenever components are
  // removed or the circuit is replaced.
  void Reset() { count_ = 0; }

  int count() const { return count_; }
  ovel::PinRef pending() const { return count_ > 0 ? pins_[0] : ovel::PinRef{}; }

 private:
  std::array<ovel::PinRef, 2> pins_{};
  int count_ = 0;
};

}  // namespace ovelapp
