// The VUDORUZER interpreter: the microcontroller's tick runs one step, and a step
// executes at most one statement (or advances the statement that is still lasting).
#pragma once

#include <cstdint>

#include "basic/breakpoints.h"
#include "basic/interpreter_state.h"
#include "basic/line_table.h"
#include "basic/run_host.h"
#include "basic/statement_buffer.h"
#include "basic/statement_context.h"
#include "circuit/component.h"

namespace ovel {

class Interpreter : public ProgramStep {
 public:
  explicit Interpreter(RunHost& run) : run_(run) {}

  void Step(TSimuMCU& mcu, TickContext& ctx) override;

  // What Run resets: return depth, current line 1, key shift, variables, timed
  // action. The loop tables and the return stack's entries keep their values.
  void Reset();
  void CancelTimedAction() { state_.timed.active = false; }

  InterpreterState& state() { return state_; }
  const InterpreterState& state() const { return state_; }
  LineTable& lines() { return lines_; }
  const LineTable& lines() const { return lines_; }
  StatementBuffer& buffer() { return buffer_; }
  InterpreterSettings& settings() { return settings_; }
  Breakpoints& breakpoints() { return breakpoints_; }
  const Breakpoints& breakpoints() const { return breakpoints_; }
  // Everything the next step depends on besides the settings and the breakpoints, which
  // the user sets rather than the run.
  OVEL_STATE(state_, lines_, buffer_, random_, passBreak_)

 private:
  void EndTheRun(McuPins& pins);
  void AdvanceTimedAction(McuPins& pins);
  // A line step is over once the next program line is due and nothing lasting holds it.
  void EndLineStepIfDue();
  void Execute(StatementContext& x);
  void JumpTo(int16_t target);
  void Gosub(StatementContext& x);
  void Return();
  void If(StatementContext& x);
  void For(StatementContext& x);
  void Next(StatementContext& x);
  void Print(StatementContext& x);

  RunHost& run_;
  InterpreterState state_;
  LineTable lines_;
  StatementBuffer buffer_;
  InterpreterSettings settings_;
  ProgramRandom random_;
  Breakpoints breakpoints_;
  // Set when the run paused at a breakpoint: the next step executes that line instead of
  // pausing at it again.
  bool passBreak_ = false;
};

}  // namespace ovel
