// The run buttons, the two steps (one tick, one line), and the application's minimise and
// restore, as --at actions.
// Pressing a disabled button does nothing, as on screen; the runner says so on stderr.
#include <iostream>

#include "run_program.h"
#include "session.h"

namespace ovelcli {
namespace {

bool Press(Session& s, const char* button, bool pressed) {
  if (!pressed)
    std::cerr << "ovelsimu-cli: tick " << s.tick << ": " << button
              << " is disabled; nothing happens\n";
  return true;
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
    if (refused != ovel::RunRefusal::None) {
      // Run refused the same way and changed nothing; PressRun words the reason.
      std::string why;
      if (!PressRun(s, why)) std::cerr << "ovelsimu-cli: tick " << s.tick << ": " << why << "\n";
    }
    return true;
  });
}

}  // namespace

void AddRunActions() {
  RegisterAction("run", [](Session& s, std::string_view arg, std::string& e) {
    if (!NoArgument("run", arg, e)) return false;
    std::string why;
    if (!PressRun(s, why)) std::cerr << "ovelsimu-cli: tick " << s.tick << ": " << why << "\n";
    return true;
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
