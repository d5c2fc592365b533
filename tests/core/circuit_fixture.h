// A small test bench: a simulator, placing by palette label, wiring, ticking.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "kinds/registry.h"
#include "sim/simulator.h"

namespace ovel::testing {

class CircuitTest : public ::testing::Test {
 protected:
  // Placing, wiring and reading go through the circuit that sim owns, so they act on the same one
  // that Tick advances.
  Circuit& circuit() { return sim.circuit(); }

  // Places the palette item whose caption is `caption`.
  template <typename T = Component>
  T& Place(std::string_view caption) {
    for (const PaletteItem& p : Palette())
      if (caption == p.caption) {
        Component* c = circuit().Place(p);
        EXPECT_NE(c, nullptr) << caption;
        // The cast to a reference throws std::bad_cast when the placed component is not a T.
        return dynamic_cast<T&>(*c);
      }
    ADD_FAILURE() << "no palette item " << caption;
    throw std::runtime_error("no palette item");
  }

  PinRef Pin(Component& c, int pin) { return {&c, pin}; }
  void Wire(Component& a, int pa, Component& b, int pb) {
    // A failed ASSERT returns from Wire alone; the calling test runs on.
    ASSERT_GE(circuit().Connect({&a, pa}, {&b, pb}), 0);
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Time moves before the tick, so the first one sees now = 0.01, not 0.
      now += dt;
      sim.Tick(dt, now);
    }
  }
  int Read(Component& c, int pin) { return circuit().nets().ReadPin(c.port(pin)); }

  Simulator sim;
  double dt = 0.01;
  double now = 0.0;
};

}  // namespace ovel::testing
