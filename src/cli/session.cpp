#include "session.h"

#include <map>
#include <vector>

namespace ovelcli {
namespace {
std::map<std::string, ActionHandler, std::less<>>& Actions() {
  static std::map<std::string, ActionHandler, std::less<>> m;
  return m;
}
std::vector<StateSection>& Sections() {
  static std::vector<StateSection> v;
  return v;
}
std::vector<RunHooks>& Hooks() {
  static std::vector<RunHooks> v;
  return v;
}
std::vector<Subcommand>& Subcommands() {
  static std::vector<Subcommand> v;
  return v;
}
std::vector<RunVariant>& Variants() {
  static std::vector<RunVariant> v;
  return v;
}
}  // namespace

void RegisterRunVariant(RunVariant variant) {
  Variants().push_back(std::move(variant));
}
const std::vector<RunVariant>& AllRunVariants() {
  return Variants();
}

void RegisterSubcommand(Subcommand subcommand) {
  Subcommands().push_back(std::move(subcommand));
}
const std::vector<Subcommand>& AllSubcommands() {
  return Subcommands();
}

void RegisterRunHooks(RunHooks hooks) {
  Hooks().push_back(std::move(hooks));
}
const std::vector<RunHooks>& AllRunHooks() {
  return Hooks();
}

bool RunHookStep(Session& s, std::function<bool(Session&, std::string&)> RunHooks::*step,
                 std::string& error) {
  for (const RunHooks& h : Hooks())
    if (h.*step && !(h.*step)(s, error)) return false;
  return true;
}

bool AdvanceTick(Session& s, std::string& error) {
  s.now += s.dt;
  s.Tick(s.dt, s.now);
  ++s.tick;
  return RunHookStep(s, &RunHooks::afterTick, error);
}

void RegisterAction(std::string name, ActionHandler handler) {
  Actions()[std::move(name)] = std::move(handler);
}

bool ApplyAction(Session& s, std::string_view action, std::string& error) {
  const size_t colon = action.find(':');
  const std::string_view name = action.substr(0, colon);
  const std::string_view arg = colon == std::string_view::npos ? "" : action.substr(colon + 1);
  auto it = Actions().find(name);
  if (it == Actions().end()) {
    error = "unknown action '" + std::string(action) + "'";
    return false;
  }
  return it->second(s, arg, error);
}

bool HasAction(std::string_view name) {
  return Actions().find(name) != Actions().end();
}

void RegisterStateSection(StateSection section) {
  Sections().push_back(std::move(section));
}

nlohmann::json StateJson(Session& s) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& section : Sections()) section(s, j);
  return j;
}

PictureWriter& SchematicPngWriter() {
  static PictureWriter writer;
  return writer;
}

}  // namespace ovelcli
