// Everything one statement may use while it executes, bundled for the statement
// families (control flow, device statements, sound statements).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "basic/clock_source.h"
#include "basic/evaluator.h"
#include "basic/interpreter_state.h"
#include "basic/mcu_pins.h"
#include "basic/statement_buffer.h"

namespace ovel {

class SoundOutput;

// Injected from outside the interpreter.
struct InterpreterSettings {
  SoundOutput* sound = nullptr;  // no sound output: tunes and clocks end at once
  LocalTimeSource clock = SystemLocalTime;
  SeedSource seed = SystemClockSeed;
  std::string phraseFolder;  // holds the WAV folder of phrase files 300..393
};

struct StatementContext {
  StatementBuffer& s;
  Evaluator& eval;
  McuPins& pins;
  InterpreterState& state;
  const InterpreterSettings& settings;

  // Evaluates one expression starting at position pos of the statement.
  int16_t EvalAt(size_t pos) {
    eval.SetCursor(pos);
    return eval.Evaluate();
  }
  void StartTimed(TimedKind kind, int16_t count) {
    state.timed = {.active = true, .kind = kind, .count = count, .line = state.currentLine};
  }
};

}  // namespace ovel
