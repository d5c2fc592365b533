// What the interpreter remembers between steps.
#pragma once

#include <array>
#include <cstdint>

#include "circuit/state_io.h"

namespace ovel {

// A statement that lasts several ticks; the kind decides how each tick advances it.
enum class TimedKind : uint8_t {
  Wait = 0,
  Forward = 1,
  Backward = 2,
  LeftTurn = 3,
  RightTurn = 4,
  Tune = 5,
  Clock = 6,
};

struct TimedAction {
  bool active = false;
  TimedKind kind = TimedKind::Wait;
  int16_t count = 0;
  int32_t line = 0;  // the program line of the statement that started it
  OVEL_STATE(active, kind, count, line)
};

struct InterpreterState {
  static constexpr int kReturnStackSize = 100;

  std::array<int16_t, 26> variables{};  // A..Z
  // The line being executed, or between steps the target of the next lookup; 0 ends the run.
  // Line numbers are 32-bit: a program numbered past 32767 runs on to its end instead of
  // wrapping round to its first line. Jump targets are expression values, so 16-bit.
  int32_t currentLine = 0;
  std::array<int32_t, kReturnStackSize> returnStack{};
  int16_t returnDepth = 0;  // index of the next free entry; negative after extra RETURNs
  std::array<int16_t, 26> loopLimit{};  // per loop variable: the value after TO
  std::array<int32_t, 26> loopLine{};   // per loop variable: the FOR's own line
  int16_t keyShift = 0;                 // 0..7, moves PLAY's notes up
  TimedAction timed;
  OVEL_STATE(variables, currentLine, returnStack, returnDepth, loopLimit, loopLine, keyShift, timed)
};

}  // namespace ovel
