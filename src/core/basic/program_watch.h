// A read-out of a running program for people watching it: the variables, where the run
// stands, the return stack, the loop tables, the lasting statement, the key shift and the
// microcontroller's pins. The desktop program's monitor and the runner's JSON both show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "basic/interpreter_state.h"
#include "circuit/port.h"

namespace ovel {

class Interpreter;
class Component;

struct WatchedLoop {
  char variable = 'A';
  int16_t value = 0;
  int16_t limit = 0;  // the value after TO
  int32_t line = 0;   // the FOR's own line
};

struct WatchedPin {
  std::string name;  // PB0, PC5, VCC ...
  PortKind kind = PortKind::ANALOG_IN;
  int32_t level = 0;
  double analog = 0.0;
};

struct ProgramWatch {
  std::array<int16_t, 26> variables{};
  int32_t currentLine = 0;  // the interpreter's own: between steps the next lookup's target
  // The statement the next step executes: its line number and its row in the line table
  // (which is its editor line); -1 when the next step finds none (the run ends there).
  int32_t nextLine = -1;
  int nextRow = -1;
  // The line to show as the run's place: while a lasting statement (WAIT 200, PLAY ...)
  // holds the run, that statement's own line; otherwise the next one. -1 as above.
  int32_t shownLine = -1;
  int shownRow = -1;
  std::vector<int32_t> returnStack;  // bottom first; as deep as the return depth (0..100)
  int16_t returnDepth = 0;
  std::vector<WatchedLoop> loops;  // variables a FOR has set up, A to Z
  TimedAction timed;
  int16_t keyShift = 0;
  std::vector<WatchedPin> pins;  // empty without a microcontroller
};

ProgramWatch WatchProgram(const Interpreter& interpreter, const Component* mcu);

// "WAIT", "FD", "BK", "LT", "RT", "PLAY", "CLOCK": the statement that started the action.
const char* TimedKindName(TimedKind kind);

}  // namespace ovel
