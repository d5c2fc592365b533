// Run control: the Run, Pause, Continue and Stop buttons, minimise and restore, the
// flags the interpreter step reads, and the message pane. Windows and the headless
// runner only call these operations and observe the buttons and the messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/interpreter.h"
#include "basic/run_host.h"
#include "circuit/port.h"
#include "sim/simulator.h"

namespace ovel {

// Which of the four run buttons can be pressed.
struct RunButtons {
  bool run = true;      // "运行"
  bool pause = false;   // "暂停"
  bool resume = false;  // "继续" (Continue)
  bool stop = false;    // "停止"
  bool operator==(const RunButtons&) const = default;
  // Step is offered where a run can start or go on: before a run and while paused.
  bool step() const { return run || resume; }
};

enum class RunState { Idle, Running, Paused, Stopping };
const char* RunStateName(RunState state);

// Why Run did not start a program.
enum class RunRefusal {
  None,               // started
  RunDisabled,        // the Run button is disabled (a run is going on)
  NoMicrocontroller,  // no microcontroller on the canvas
  NoHeader,           // the first line numbered 0 or more is not the header VUDORUZER
};

class RunListener {
 public:
  virtual ~RunListener() = default;
  virtual void MessagesCleared() {}
  virtual void MessageAdded(const std::string& line) {}
  // A line of the run's own; shown as it stands unless the listener words it otherwise.
  virtual void RunMessageAdded(RunMessage m, const std::string& line) { MessageAdded(line); }
  virtual void ButtonsChanged(const RunButtons& buttons) {}
};

class RunControl final : public RunHost {
 public:
  // Installs its interpreter as the simulator's program step.
  explicit RunControl(Simulator& sim);
  ~RunControl();
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  // The buttons. Each acts only while its button is enabled; a press on a disabled
  // button changes nothing and returns false (Run: RunDisabled).
  RunRefusal Run(std::string_view programText);
  bool Pause();
  bool Continue();
  bool Stop();
  // Single step. While paused the next tick executes one statement (or advances the
  // lasting one by one tick) and the run stays paused. Before a run it starts the program
  // as Run does, paused, and steps its first statement. Refused (RunDisabled) while
  // running or stopping.
  RunRefusal Step(std::string_view programText);
  // Line step (F10): as Step, but the run goes on, tick by tick, until the next program line
  // is due: the statement executes and a lasting one (WAIT 200, PLAY, FD ...) runs to its
  // end. It stops at a breakpoint line it arrives at; with no line left the run ends.
  RunRefusal Next(std::string_view programText);
  // The application's minimise and restore events.
  void Minimise() { flags_.Minimised = true; }
  void Restore() { flags_.Minimised = false; }

  // Ends the run: Running off, timed action cancelled, only Run enabled.
  void EndRun() override;
  // Ends a run at once, without waiting for a tick, because what it ran against is going
  // (a new or another document, the microcontroller removed): it ends as Stop ends it, with
  // "结束" in the pane. False when no run was going on.
  bool EndNow();
  // Queues PD4..PD7 as digital outputs at level 0 (both motor bridges stop).
  void StopMotion(PendingPorts& pending);
  void AddMessage(std::string line) override;
  void AddRunMessage(RunMessage m) override;
  void BreakAt(int32_t line) override;

  // Program lines the run pauses before, each time it arrives at them.
  Breakpoints& breakpoints() { return interpreter_.breakpoints(); }
  const Breakpoints& breakpoints() const { return interpreter_.breakpoints(); }
  // The breakpoint the run is paused at; empty when it runs or was paused otherwise.
  std::optional<int32_t> breakLine() const { return breakLine_; }

  RunState state() const;
  const RunButtons& buttons() const { return buttons_; }
  // The message pane keeps its last lines only (between kKeptMessages and twice as many): a
  // program printing in a loop for hours must not take the machine's memory. Lines are
  // numbered from the last clear: messageCount() counts every line added since, and
  // messages()[0] is line number firstKeptMessage().
  static constexpr size_t kKeptMessages = 100000;
  const std::vector<std::string>& messages() const { return messages_; }
  size_t messageCount() const { return firstKept_ + messages_.size(); }
  size_t firstKeptMessage() const { return firstKept_; }
  void SetListener(RunListener* listener) { listener_ = listener; }
  RunListener* listener() const { return listener_; }

  // The run's state for a snapshot: flags, buttons, the message pane, the breakpoint it
  // is paused at, and the interpreter. Loading tells the listener about the buttons only;
  // a view that shows the messages reads them again.
  // Without the messages, only where the pane stands is saved (the history keeps the
  // lines once for all its keyframes); loading such a state leaves the lines to SetMessages.
  void SaveState(StateWriter& out, bool withMessages = true) const;
  void LoadState(StateReader& in);
  // The kept lines, messages()[0] being line firstKeptMessage().
  void SetMessages(std::vector<std::string> lines) { messages_ = std::move(lines); }
  // Counts the clears of the message pane (each Run clears it).
  uint64_t messageClears() const { return clears_; }
  // Empties the pane, as Run does (New and Open clear it).
  void ClearMessages();

  Interpreter& interpreter() { return interpreter_; }
  const Interpreter& interpreter() const { return interpreter_; }

  static constexpr std::string_view kHeader = "VUDORUZER";

 private:
  enum class StepSize { Tick, Line };
  RunRefusal RequestStep(std::string_view programText, StepSize size);
  void SetButtons(const RunButtons& buttons);

  Simulator& sim_;
  Interpreter interpreter_;
  RunButtons buttons_;
  void KeepTail();

  std::vector<std::string> messages_;
  size_t firstKept_ = 0;
  uint64_t clears_ = 0;
  RunListener* listener_ = nullptr;
  std::optional<int32_t> breakLine_;
};

}  // namespace ovel
