/*
 * Turns button presses and the interpreter's callbacks into changes of the run flags, the enabled
 * buttons and the message pane. Run prepares the program and raises Running; Pause, Step, Next and
 * Stop then set flags that later ticks act on, and EndRun leaves Run as the one enabled button.
 * The buttons double as the state machine, since a press is checked against its own button before
 * it changes anything.
 */
#include "sim/run_control.h"

#include <utility>

#include "basic/device_statements.h"
#include "basic/mcu_pins.h"

namespace ovel {
namespace {
// Run and Continue leave the same buttons; a breakpoint pauses exactly as the Pause button does.
constexpr RunButtons kRunningButtons{.run = false, .pause = true, .resume = false, .stop = true};
// Stop is disabled here, so a paused run has to be continued before a press on Stop is accepted;
// EndNow does not look at the buttons.
constexpr RunButtons kPausedButtons{.run = false, .pause = false, .resume = true, .stop = false};
}  // namespace

const char* RunStateName(RunState state) {
  switch (state) {
    case RunState::Idle:
      return "idle";
    case RunState::Running:
      return "running";
    case RunState::Paused:
      return "paused";
    case RunState::Stopping:
      return "stopping";
  }
  return "?";
}

RunControl::RunControl(Simulator& sim) : sim_(sim), interpreter_(*this) {
  sim_.SetProgram(&interpreter_);
}

// The simulator keeps a pointer to interpreter_, so it must be withdrawn before that member is
// destroyed. This needs a simulator that outlives the run control.
RunControl::~RunControl() {
  sim_.SetProgram(nullptr);
}

RunRefusal RunControl::Run(std::string_view programText) {
  if (!buttons_.run) return RunRefusal::RunDisabled;
  if (!sim_.circuit().mcu()) return RunRefusal::NoMicrocontroller;
  // From here on the interpreter's lines are the new text, even when the header check refuses it;
  // flags, buttons and messages change only after that check.
  interpreter_.lines().PrepareProgram(programText);
  StatementBuffer& buffer = interpreter_.buffer();
  if (interpreter_.lines().FindLine(0, buffer) == -1 || buffer.view() != kHeader)
    return RunRefusal::NoHeader;
  ClearMessages();
  AddRunMessage(RunMessage::Started);
  interpreter_.Reset();
  flags_.Paused = false;
  flags_.StopRequested = false;
  flags_.StepRequested = false;
  flags_.NextRequested = false;
  breakLine_.reset();
  flags_.Running = true;
  SetButtons(kRunningButtons);
  return RunRefusal::None;
}

bool RunControl::Pause() {
  if (!buttons_.pause) return false;
  flags_.Paused = true;
  SetButtons(kPausedButtons);
  return true;
}

bool RunControl::Continue() {
  if (!buttons_.resume) return false;
  flags_.Paused = false;
  flags_.StepRequested = false;
  flags_.NextRequested = false;
  breakLine_.reset();
  SetButtons(kRunningButtons);
  return true;
}

RunRefusal RunControl::Step(std::string_view programText) {
  return RequestStep(programText, StepSize::Tick);
}

RunRefusal RunControl::Next(std::string_view programText) {
  return RequestStep(programText, StepSize::Line);
}

RunRefusal RunControl::RequestStep(std::string_view programText, StepSize size) {
  if (buttons_.run) {
    // Run clears both step flags, so they are set below, after it. Pause succeeds because Run has
    // just enabled its button.
    const RunRefusal refused = Run(programText);
    if (refused != RunRefusal::None) return refused;
    Pause();
  } else if (!buttons_.resume) {
    return RunRefusal::RunDisabled;
  }
  // The later request replaces one still going on.
  flags_.StepRequested = size == StepSize::Tick;
  flags_.NextRequested = size == StepSize::Line;
  breakLine_.reset();
  return RunRefusal::None;
}

// Unlike Pause this does not ask for an enabled button: a line step reaches a breakpoint while the
// run is already paused, and then only breakLine_ changes here and the listener hears nothing.
void RunControl::BreakAt(int32_t line) {
  flags_.Paused = true;
  breakLine_ = line;
  SetButtons(kPausedButtons);
}

bool RunControl::Stop() {
  if (!buttons_.stop) return false;
  flags_.StopRequested = true;
  SetButtons({.run = false, .pause = false, .resume = false, .stop = false});
  // Without a microcontroller no step will come to honour the request, and every
  // button would stay disabled for good; end the run here instead.
  if (!sim_.circuit().mcu()) {
    // EndRun leaves StopRequested alone, so it is cleared here.
    flags_.StopRequested = false;
    EndRun();
    AddRunMessage(RunMessage::Ended);
  }
  return true;
}

void RunControl::EndRun() {
  flags_.Running = false;
  flags_.StepRequested = false;
  flags_.NextRequested = false;
  breakLine_.reset();
  interpreter_.CancelTimedAction();
  SetButtons({.run = true, .pause = false, .resume = false, .stop = false});
}

bool RunControl::EndNow() {
  if (!flags_.Running) return false;
  flags_.StopRequested = false;
  flags_.Paused = false;
  EndRun();
  AddRunMessage(RunMessage::Ended);
  return true;
}

void RunControl::StopMotion(PendingPorts& pending) {
  McuPins pins(sim_.circuit().mcu(), sim_.circuit().nets(), pending);
  WriteMotion(pins, Motion::Stop);
}

// The order decides: Running off means Idle whatever the other flags still say, and a requested
// stop outranks Paused.
RunState RunControl::state() const {
  if (!flags_.Running) return RunState::Idle;
  if (flags_.StopRequested) return RunState::Stopping;
  return flags_.Paused ? RunState::Paused : RunState::Running;
}

void RunControl::AddMessage(std::string line) {
  KeepTail();
  messages_.push_back(std::move(line));
  if (listener_) listener_->MessageAdded(messages_.back());
}

void RunControl::AddRunMessage(RunMessage m) {
  KeepTail();
  messages_.emplace_back(RunMessageText(m));
  if (listener_) listener_->RunMessageAdded(m, messages_.back());
}

void RunControl::KeepTail() {
  // Dropping the older half at once keeps the cost of a line constant on average.
  if (messages_.size() < 2 * kKeptMessages) return;
  // With 200000 lines held, 100000 go and firstKept_ grows by 100000, so messageCount() stays the
  // same and line numbers remain valid.
  const auto drop = static_cast<std::ptrdiff_t>(messages_.size() - kKeptMessages);
  messages_.erase(messages_.begin(), messages_.begin() + drop);
  firstKept_ += static_cast<size_t>(drop);
}

void RunControl::ClearMessages() {
  messages_.clear();
  firstKept_ = 0;
  // Lets a view notice a clear that the count alone would hide: five lines shown, pane cleared,
  // five new lines printed.
  ++clears_;
  if (listener_) listener_->MessagesCleared();
}

void RunControl::SetButtons(const RunButtons& buttons) {
  if (buttons == buttons_) return;
  buttons_ = buttons;
  if (listener_) listener_->ButtonsChanged(buttons_);
}

// LoadState reads the same fields in the same order; change both together.
void RunControl::SaveState(StateWriter& out, bool withMessages) const {
  const RunFlags& f = flags_;
  out.Put(f.Running, f.Paused, f.StopRequested, f.Minimised, f.StepRequested, f.NextRequested);
  out.Put(buttons_.run, buttons_.pause, buttons_.resume, buttons_.stop);
  out.Put(withMessages);
  if (withMessages) out.Put(messages_);
  out.Put(firstKept_, clears_, breakLine_, interpreter_);
}

void RunControl::LoadState(StateReader& in) {
  RunFlags& f = flags_;
  in.Get(f.Running, f.Paused, f.StopRequested, f.Minimised, f.StepRequested, f.NextRequested);
  RunButtons b;
  in.Get(b.run, b.pause, b.resume, b.stop);
  bool withMessages = false;
  in.Get(withMessages);
  // Without saved lines messages_ still holds the old ones while firstKept_ already moves, so the
  // counts agree again only after SetMessages.
  if (withMessages) in.Get(messages_);
  in.Get(firstKept_, clears_, breakLine_, interpreter_);
  // Goes last, so that a listener told of the buttons sees the loaded flags and messages position.
  SetButtons(b);
}

}  // namespace ovel
