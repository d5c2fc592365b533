// The run buttons, the two steps (one tick, one line), and the application's minimise and
// restore, as --at actions.
// Pressing a disabled button does nothing, as on screen, and a refused Run starts nothing:
// the action still applies (the run goes on), the session keeps the refusal for the front
// that pressed it (the page shows it), and the runner says so on stderr.
#include <iostream>

#include "run_program.h"
#include "session.h"

namespace ovelcli {
namespace {

bool Refuse(Session& s, ovel::RunRefusal refusal, std::string why) {
  std::cerr << "ovelsimu-cli: tick " << s.tick << ": " << why << "\n";
  s.refused = std::move(why);
  s.refusal = refusal;
  return true;
}

bool Press(Session& s, const char* button, bool pressed) {
  if (pressed) return true;
  return Refuse(s, ovel::RunRefusal::RunDisabled,
                std::string(button) + " is disabled; nothing happens");
}

// Run, or the start of a step before a run: Run's own refusal, worded as PressRun words it.
bool PressedRun(Session& s, ovel::RunRefusal refused) {
  if (refused == ovel::RunRefusal::None) return true;
  return Refuse(s, refused, RunRefusalText(refused));
}

bool NoArgument(std::string_view name, std::string_view arg, std::string& error) {
  if (arg.empty()) return true;
  error = std::string(name) + " takes no argument, got '" + std::string(arg) + "'";
  return false;
}

// step and next: before a run they start the program paused, as the Step button does.
void RegisterStepAction(const char* name, const char* button,
                        ovel::RunRefusal (ovel::RunControl::*request)(std::string_view)) {
  RegisterAction(name, [name, button, request](Session& s, std::string_view arg, std::string& e) {
    if (!NoArgument(name, arg, e)) return false;
    const ovel::RunRefusal refused = (s.run.*request)(s.programText);
    if (refused == ovel::RunRefusal::RunDisabled) return Press(s, button, false);
    return PressedRun(s, refused);
  });
}

}  // namespace

void AddRunActions() {
  RegisterAction("run", [](Session& s, std::string_view arg, std::string& e) {
    return NoArgument("run", arg, e) && PressedRun(s, s.run.Run(s.programText));
  });
  RegisterAction("pause", [](Session& s, std::string_view arg, std::string& e) {
    return NoArgument("pause", arg, e) && Press(s, "Pause", s.run.Pause());
  });
  RegisterAction("continue", [](Session& s, std::string_view arg, std::string& e) {
    return NoArgument("continue", arg, e) && Press(s, "Continue", s.run.Continue());
  });
  // One tick of the program while paused (the tick this action precedes).
  RegisterStepAction("step", "Step", &ovel::RunControl::Step);
  // What F10 does: from the tick this action precedes, the run goes on while paused until
  // the next program line is due (a WAIT 200 runs to its end), or a breakpoint line.
  RegisterStepAction("next", "Step", &ovel::RunControl::Next);
  RegisterAction("stop", [](Session& s, std::string_view arg, std::string& e) {
    return NoArgument("stop", arg, e) && Press(s, "Stop", s.run.Stop());
  });
  RegisterAction("minimise", [](Session& s, std::string_view arg, std::string& e) {
    if (!NoArgument("minimise", arg, e)) return false;
    s.run.Minimise();
    return true;
  });
  RegisterAction("restore", [](Session& s, std::string_view arg, std::string& e) {
    if (!NoArgument("restore", arg, e)) return false;
    s.run.Restore();
    return true;
  });
}

}  // namespace ovelcli
