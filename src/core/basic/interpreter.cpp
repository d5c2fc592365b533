#include "basic/interpreter.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "basic/device_statements.h"
#include "basic/evaluator.h"
#include "basic/sound_statements.h"
#include "circuit/circuit.h"
#include "circuit/mcu.h"
#include "sound/sound_output.h"

namespace ovel {
namespace {

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
size_t VarIndex(char c) {
  return static_cast<size_t>(c - 'A');
}

}  // namespace

void Interpreter::Reset() {
  state_.returnDepth = 0;
  state_.currentLine = 1;
  state_.keyShift = 0;
  state_.variables.fill(0);
  state_.timed.active = false;
  passBreak_ = false;
}

void Interpreter::Step(TSimuMCU& mcu, TickContext& ctx) {
  const RunFlags& flags = run_.flags();
  if (flags.Minimised || !flags.Running) return;
  // While paused only a requested step runs: a single step once, a line step until the next
  // line is due. Either executes a breakpoint line it stands on.
  const bool stepping = flags.Paused && flags.StepPending();
  if (flags.Paused && !stepping) return;
  if (flags.StepRequested) run_.ClearStepRequest();
  // Pins belong to the microcontroller in the slot, the same one the net readers use.
  Component* board = mcu.circuit && mcu.circuit->mcu() ? mcu.circuit->mcu() : &mcu;
  McuPins pins(board, ctx.nets, ctx.pending);

  if (flags.StopRequested) {
    run_.ClearStopRequest();
    EndTheRun(pins);
    return;
  }
  if (state_.timed.active) {
    AdvanceTimedAction(pins);
    if (flags.NextRequested) EndLineStepIfDue();
    return;
  }
  if (state_.currentLine == 0) {
    EndTheRun(pins);
    return;
  }
  bool found = false;
  const int32_t number = lines_.FindLine(state_.currentLine, buffer_, found);
  if (!found) {
    EndTheRun(pins);
    return;
  }
  state_.currentLine = number;
  if (!stepping && !passBreak_ && breakpoints_.Contains(number)) {
    passBreak_ = true;
    run_.BreakAt(number);
    return;
  }
  passBreak_ = false;

  EvalEnv env{state_.variables, pins, settings_.clock, settings_.seed, random_};
  Evaluator eval(buffer_, env);
  StatementContext x{buffer_, eval, pins, state_, settings_};
  Execute(x);
  // Past the largest line number there is nothing left to run.
  state_.currentLine =
      state_.currentLine == std::numeric_limits<int32_t>::max() ? 0 : state_.currentLine + 1;
  if (flags.NextRequested) EndLineStepIfDue();
}

void Interpreter::EndLineStepIfDue() {
  if (state_.timed.active) return;  // the lasting statement is part of the line step
  // With no line left the step goes on, and the next tick ends the run.
  const int row = state_.currentLine == 0 ? -1 : lines_.FindRow(state_.currentLine);
  if (row < 0) return;
  run_.ClearNextRequest();
  // Arriving at a breakpoint line shows as a stop there, so Continue then executes it.
  const int32_t number = lines_.rows()[static_cast<size_t>(row)].number;
  if (breakpoints_.Contains(number)) {
    passBreak_ = true;
    run_.BreakAt(number);
  }
}

void Interpreter::EndTheRun(McuPins& pins) {
  run_.EndRun();
  run_.AddRunMessage(RunMessage::Ended);
  WriteMotion(pins, Motion::Stop);
}

void Interpreter::AdvanceTimedAction(McuPins& pins) {
  TimedAction& t = state_.timed;
  switch (t.kind) {
    case TimedKind::Wait:
      t.count = Wrap16(t.count - 1);
      if (t.count <= 0) t.active = false;
      break;
    case TimedKind::Forward:
    case TimedKind::Backward:
    case TimedKind::LeftTurn:
    case TimedKind::RightTurn:
      t.count = Wrap16(t.count - 1);
      if (t.count <= 0) {
        WriteMotion(pins, Motion::Stop);
        t.active = false;
      }
      break;
    case TimedKind::Tune:
      if (!settings_.sound || !settings_.sound->TunePlaying()) t.active = false;
      break;
    case TimedKind::Clock:
      if (!settings_.sound || settings_.sound->ClockRunning() == 0) t.active = false;
      break;
  }
}

// Statements are told apart by their first letters only; the rest of a keyword is
// never looked at.
void Interpreter::Execute(StatementContext& x) {
  const StatementBuffer& s = x.s;
  const char c0 = s.At(0);
  const char c1 = s.At(1);
  const char c2 = s.At(2);
  if (c1 == '=') {
    if (IsUpper(c0)) state_.variables[VarIndex(c0)] = x.EvalAt(2);
    return;
  }
  switch (c0) {
    case 'B':
      MotionStatement(x, Motion::Backward, TimedKind::Backward);
      break;
    case 'C':
      if (c2 == 'O') ClockStatement(x);
      break;
    case 'D':
      if (c1 == 'D') DirectionStatement(x);
      break;
    case 'E':
      state_.currentLine = -1;
      break;
    case 'F':
      if (c1 == 'D')
        MotionStatement(x, Motion::Forward, TimedKind::Forward);
      else
        For(x);
      break;
    case 'G':
      if (c2 == 'S')
        Gosub(x);
      else
        JumpTo(x.EvalAt(4));
      break;
    case 'I':
      If(x);
      break;
    case 'K':
      state_.keyShift = std::clamp<int16_t>(x.EvalAt(3), 0, 7);
      break;
    case 'L':
      if (c2 == 'D')
        LedStatement(x);
      else
        MotionStatement(x, Motion::LeftTurn, TimedKind::LeftTurn);
      break;
    case 'M':
      MotorStatement(x);
      break;
    case 'N':
      Next(x);
      break;
    case 'P':
      if (c1 == 'L')
        PlayStatement(x);
      else if (c1 == 'R')
        Print(x);
      else if (c1 == 'O')
        PortStatement(x);
      break;  // PU and PD (pen up, pen down) do nothing
    case 'R':
      if (c1 == 'T')
        MotionStatement(x, Motion::RightTurn, TimedKind::RightTurn);
      else if (c2 != 'M')
        Return();
      break;  // REM does nothing
    case 'S':
      SStatement(x);
      break;
    case 'T':
      TurnIgnoredStatement(x);
      break;
    case 'V':
      if (c1 == 'O' && s.At(5) == 'X') VoiceStatement(x);
      break;
    case 'W':
      if (const int16_t n = x.EvalAt(4); n > 0) x.StartTimed(TimedKind::Wait, n);
      break;
    default:
      break;
  }
}

void Interpreter::JumpTo(int16_t target) {
  // The step's closing increment lands on the target itself.
  state_.currentLine = int32_t{target} - 1;
}

void Interpreter::Gosub(StatementContext& x) {
  // A full return stack ends the program as END would, instead of writing past it.
  if (state_.returnDepth >= InterpreterState::kReturnStackSize) {
    state_.currentLine = -1;
    return;
  }
  if (state_.returnDepth >= 0)
    state_.returnStack[static_cast<size_t>(state_.returnDepth)] = state_.currentLine;
  ++state_.returnDepth;
  JumpTo(x.EvalAt(5));
}

void Interpreter::Return() {
  // Extra RETURNs push the depth below zero; it stops at the smallest value instead
  // of wrapping round to a large positive depth.
  if (state_.returnDepth > std::numeric_limits<int16_t>::min()) --state_.returnDepth;
  if (state_.returnDepth >= 0)
    state_.currentLine = state_.returnStack[static_cast<size_t>(state_.returnDepth)];
}

void Interpreter::If(StatementContext& x) {
  const size_t then = x.s.Find("THEN");
  if (then == std::string_view::npos) return;
  x.s.Terminate(then);
  if (x.EvalAt(2) == 0) return;
  JumpTo(x.EvalAt(then + 4));
}

void Interpreter::For(StatementContext& x) {
  const size_t to = x.s.Find("TO");
  if (to == std::string_view::npos) return;
  x.s.Terminate(to);
  const char var = x.s.At(3);
  if (!IsUpper(var)) return;
  const size_t v = VarIndex(var);
  state_.variables[v] = x.EvalAt(5);
  state_.loopLimit[v] = x.EvalAt(to + 2);
  state_.loopLine[v] = state_.currentLine;
}

void Interpreter::Next(StatementContext& x) {
  const char var = x.s.At(4);
  if (!IsUpper(var)) return;
  const size_t v = VarIndex(var);
  state_.variables[v] = Wrap16(state_.variables[v] + 1);
  if (state_.variables[v] <= state_.loopLimit[v]) state_.currentLine = state_.loopLine[v];
}

void Interpreter::Print(StatementContext& x) {
  char line[16];
  std::snprintf(line, sizeof line, "> %d <", static_cast<int>(x.EvalAt(5)));
  run_.AddMessage(line);
}

}  // namespace ovel
