// A bench for programs: a circuit with a microcontroller, run control over it, and
// helpers to start a program and step it tick by tick.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "circuit/mcu.h"
#include "core/circuit_fixture.h"
#include "sim/run_control.h"

namespace ovel::testing {

// MCU pin indices by name, as the pin map gives them.
enum McuPin : int {
  kPC6 = 0,
  kPD0 = 1,
  kPD1 = 2,
  kPD2 = 3,
  kPD3 = 4,
  kPD4 = 5,
  kPB6 = 8,
  kPB7 = 9,
  kPD5 = 10,
  kPD6 = 11,
  kPD7 = 12,
  kPB0 = 13,
  kPB1 = 14,
  kPB2 = 15,
  kPB3 = 16,
  kPB4 = 17,
  kPB5 = 18,
  kPC0 = 22,
  kPC1 = 23,
  kPC2 = 24,
  kPC3 = 25,
  kPC4 = 26,
  kPC5 = 27,
};

// The header line, then the given lines.
inline std::string WithHeader(std::initializer_list<std::string_view> lines) {
  std::string text = "0 REM \"VUDORUZER\"\n";
  for (std::string_view l : lines) text.append(l).append("\n");
  return text;
}

class ProgramTest : public CircuitTest {
 protected:
  ProgramTest() : mcu(Place<TSimuMCU>("单片机MCU")) {
    run.interpreter().settings().clock = [this] { return clockTime; };
    run.interpreter().settings().seed = [this] { return seed; };
  }

  // Runs a program of `header + lines`; fails the test if Run refuses.
  void Start(std::initializer_list<std::string_view> lines) {
    ASSERT_EQ(run.Run(WithHeader(lines)), RunRefusal::None);
  }
  // Ticks until the run has ended (at most `limit` ticks); the number of ticks taken.
  int TicksUntilEnd(int limit = 10000) {
    for (int n = 1; n <= limit; ++n) {
      Tick();
      if (!run.flags().Running) return n;
    }
    ADD_FAILURE() << "the run did not end within " << limit << " ticks";
    return -1;
  }
  int16_t Var(char name) const {
    return run.interpreter().state().variables[static_cast<size_t>(name - 'A')];
  }
  TSimuPortInfo& McuPort(int pin) { return mcu.port(pin); }

  TSimuMCU& mcu;
  RunControl run{sim};
  LocalTime clockTime{14, 5, 30};
  uint64_t seed = 1;
};

}  // namespace ovel::testing
