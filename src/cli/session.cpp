/*
 * Keeps the registries that a headless run draws on and the helpers that use them. Registration
 * functions fill function-local tables, which the run code then reads back by reference or walks
 * in order. Actions are looked up by name, and the same lookup serves both checking one against a
 * circuit and applying it to a session. Hooks and state sections run in the order they were
 * registered.
 */
#include "session.h"

#include <map>
#include <vector>

namespace ovelcli {
namespace {
struct RegisteredAction {
  ActionHandler apply;
  ActionCheck check;
};
// The table is built on the first call, so static initializers in other source files can register
// in whatever order they run. The transparent comparator lets a string_view be looked up without
// making a string.
std::map<std::string, RegisteredAction, std::less<>>& Actions() {
  static std::map<std::string, RegisteredAction, std::less<>> m;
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
  // A step left empty is skipped. Steps must not register further hooks, as growing the vector
  // would invalidate this loop.
  for (const RunHooks& h : Hooks())
    if (h.*step && !(h.*step)(s, error)) return false;
  return true;
}

bool AdvanceTick(Session& s, std::string& error) {
  // Both the tick and the hooks see the time already moved on: from now 0 and dt 0.01, the first
  // Tick gets 0.01 and its hooks find tick at 1.
  s.now += s.dt;
  s.Tick(s.dt, s.now);
  ++s.tick;
  return RunHookStep(s, &RunHooks::afterTick, error);
}

void RegisterAction(std::string name, ActionHandler handler) {
  // Copied first because name is moved away below, while the check needs it for its message.
  std::string shown = name;
  RegisterAction(std::move(name), std::move(handler),
                 [shown](const ovel::Circuit&, std::string_view arg, std::string& error) {
                   if (arg.empty()) return true;
                   error = shown + " takes no argument, got '" + std::string(arg) + "'";
                   return false;
                 });
}

void RegisterAction(std::string name, ActionHandler handler, ActionCheck check) {
  // Registering a name again replaces its earlier handler and check.
  Actions()[std::move(name)] = {std::move(handler), std::move(check)};
}

namespace {
// The registered action of `name:arg` and its argument; null when there is none.
const RegisteredAction* Find(std::string_view action, std::string_view& arg, std::string& error) {
  // Only the first colon splits: "a:b:c" gives the name "a" and the argument "b:c", while "a" and
  // "a:" both give an empty argument. The argument points into the caller's text.
  const size_t colon = action.find(':');
  arg = colon == std::string_view::npos ? "" : action.substr(colon + 1);
  auto it = Actions().find(action.substr(0, colon));
  if (it != Actions().end()) return &it->second;
  error = "unknown action '" + std::string(action) + "'";
  return nullptr;
}
}  // namespace

bool ApplyAction(Session& s, std::string_view action, std::string& error) {
  std::string_view arg;
  const RegisteredAction* a = Find(action, arg, error);
  // Cleared before the handler runs, so a refusal it sets survives, and cleared for an unknown
  // action too.
  s.refused.clear();
  s.refusal = ovel::RunRefusal::None;
  return a && a->apply(s, arg, error);
}

bool CheckAction(const ovel::Circuit& circuit, std::string_view action, std::string& error) {
  std::string_view arg;
  const RegisteredAction* a = Find(action, arg, error);
  return a && a->check(circuit, arg, error);
}

bool HasAction(std::string_view name) {
  return Actions().find(name) != Actions().end();
}

std::string ActionNames() {
  std::string names;
  for (const auto& [name, action] : Actions()) names += (names.empty() ? "" : ", ") + name;
  return names;
}

void RegisterStateSection(StateSection section) {
  Sections().push_back(std::move(section));
}

nlohmann::json StateJson(Session& s) {
  nlohmann::json j = nlohmann::json::object();
  // Sections share one object, so a later one can see or overwrite the keys of an earlier one.
  for (auto& section : Sections()) section(s, j);
  return j;
}

PictureWriter& SchematicPngWriter() {
  static PictureWriter writer;
  return writer;
}

PictureComparer& SchematicPngComparer() {
  static PictureComparer comparer;
  return comparer;
}

}  // namespace ovelcli
