// The program part of the JSON state: run-control flags, interpreter state, messages.
#include "session.h"

namespace ovelcli {

void AddRunState() {
  RegisterStateSection([](Session& s, nlohmann::json& j) {
    const ovel::RunFlags& f = s.run.flags();
    const ovel::InterpreterState& st = s.run.interpreter().state();
    nlohmann::json vars = nlohmann::json::object();
    for (int i = 0; i < 26; ++i)
      vars[std::string(1, static_cast<char>('A' + i))] = st.variables[static_cast<size_t>(i)];
    const ovel::RunButtons& b = s.run.buttons();
    j["run"] = {
        {"running", f.Running},
        {"paused", f.Paused},
        {"stopRequested", f.StopRequested},
        {"minimised", f.Minimised},
        {"state", ovel::RunStateName(s.run.state())},
        {"buttons", {{"run", b.run}, {"pause", b.pause}, {"continue", b.resume}, {"stop", b.stop}}},
        {"currentLine", st.currentLine},
        {"keyShift", st.keyShift},
        {"returnDepth", st.returnDepth},
        {"variables", vars}};
    j["messages"] = s.run.messages();
  });
}

}  // namespace ovelcli
