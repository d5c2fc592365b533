// The program part of the JSON state: run-control flags, interpreter state, messages.
#include "basic/program_watch.h"
#include "session.h"

namespace ovelcli {
namespace {

// The test is for presence, not for value: a line number 0 is written as 0, and only an empty
// optional becomes null.
nlohmann::json OrNull(std::optional<int32_t> v) {
  return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

}  // namespace

void AddRunState() {
  RegisterStateSection([](Session& s, nlohmann::json& j) {
    const ovel::RunFlags& f = s.run.flags();
    // One snapshot supplies the interpreter values below, so variables, loops and lines in the
    // output belong to the same moment.
    const ovel::ProgramWatch w = ovel::WatchProgram(s.run.interpreter(), nullptr);
    nlohmann::json vars = nlohmann::json::object();
    for (int i = 0; i < 26; ++i)
      vars[std::string(1, static_cast<char>('A' + i))] = w.variables[static_cast<size_t>(i)];
    // Made an array explicitly, because a default json value is null; with no loop open the output
    // is then [].
    nlohmann::json loops = nlohmann::json::array();
    for (const ovel::WatchedLoop& l : w.loops)
      loops.push_back({{"variable", std::string(1, l.variable)},
                       {"value", l.value},
                       {"limit", l.limit},
                       {"line", l.line}});
    const nlohmann::json timed = w.timed.active
                                     ? nlohmann::json{{"kind", ovel::TimedKindName(w.timed.kind)},
                                                      {"count", w.timed.count},
                                                      {"line", w.timed.line}}
                                     : nlohmann::json(nullptr);
    // The continue button's flag is called resume here, since continue is a C++ keyword; the JSON
    // key is still "continue".
    const ovel::RunButtons& b = s.run.buttons();
    // Assigns the whole object at once, replacing an earlier "run" value. A negative nextRow means
    // there is no next line, which is written as null rather than as a line number.
    j["run"] = {
        {"running", f.Running},
        {"paused", f.Paused},
        {"stopRequested", f.StopRequested},
        {"minimised", f.Minimised},
        {"state", ovel::RunStateName(s.run.state())},
        {"buttons", {{"run", b.run}, {"pause", b.pause}, {"continue", b.resume}, {"stop", b.stop}}},
        {"currentLine", w.currentLine},
        {"nextLine", w.nextRow >= 0 ? nlohmann::json(w.nextLine) : nlohmann::json(nullptr)},
        {"breakpoint", OrNull(s.run.breakLine())},
        {"breakpoints", s.run.breakpoints().lines()},
        {"keyShift", w.keyShift},
        {"returnDepth", w.returnDepth},
        {"returnStack", w.returnStack},
        {"loops", loops},
        {"timedAction", timed},
        {"variables", vars}};
    // Messages are a key of their own beside "run", not inside it.
    j["messages"] = s.run.messages();
  });
}

}  // namespace ovelcli
