// What the interpreter needs from whoever runs it: the run flags it reads on every step,
// and the few things a program may do to its run (end it, add a message line). Run
// control implements it; the interpreter knows nothing else about the buttons.
#pragma once

#include <cstdint>
#include <string>

namespace ovel {

// The fields keep their capitals until the desktop program and the runner, which read
// them, are renamed with them (docs/conventions.md names fields camelBack).
// NOLINTBEGIN(readability-identifier-naming)
struct RunFlags {
  bool Running = false;        // a program runs; set by Run, cleared by EndRun
  bool Paused = false;         // the user paused the run
  bool StopRequested = false;  // the user pressed Stop; the next step ends the run
  bool Minimised = false;      // the application is minimised; the step does nothing
  bool StepRequested = false;  // while paused, the next step runs once (single step)
  // While paused, the run goes on until the next program line is due: the statement it
  // stands on executes and a lasting one (WAIT, FD, PLAY ...) runs to its end.
  bool NextRequested = false;

  // A single step or a line step is still to be done.
  bool StepPending() const { return StepRequested || NextRequested; }
};
// NOLINTEND(readability-identifier-naming)

// The two lines a run writes of its own, when it starts and when it ends; every other
// line of the message pane is the program's PRINT output.
enum class RunMessage { Started, Ended };
constexpr const char* RunMessageText(RunMessage m) {
  return m == RunMessage::Started ? "开始" : "结束";
}

class RunHost {
 public:
  // Read on every step, so a plain member rather than a virtual call.
  const RunFlags& flags() const { return flags_; }
  void ClearStopRequest() { flags_.StopRequested = false; }
  void ClearStepRequest() { flags_.StepRequested = false; }
  void ClearNextRequest() { flags_.NextRequested = false; }

  // Ends the run: Running off, timed action cancelled, only Run enabled.
  virtual void EndRun() = 0;
  virtual void AddMessage(std::string line) = 0;
  virtual void AddRunMessage(RunMessage m) = 0;
  // The run arrived at a breakpoint line: pause before executing it, as Pause does.
  virtual void BreakAt(int32_t line) = 0;

 protected:
  RunHost() = default;
  ~RunHost() = default;
  RunHost(const RunHost&) = delete;
  RunHost& operator=(const RunHost&) = delete;

  RunFlags flags_;
};

}  // namespace ovel
