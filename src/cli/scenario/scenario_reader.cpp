#include "scenario_reader.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "../run_clock.h"
#include "condition_reader.h"
#include "read_error.h"

namespace ovelcli::scenario {
namespace {

namespace fs = std::filesystem;

void OnlyKeys(const YAML::Node& map, const std::set<std::string>& allowed,
              const std::string& what) {
  for (const auto& kv : map) {
    const std::string key = ScalarText(kv.first, "a key");
    if (allowed.count(key)) continue;
    std::string known;
    for (const std::string& k : allowed) known += (known.empty() ? "" : ", ") + k;
    throw ReadError(kv.first.Mark(),
                    "unknown key '" + key + "' in " + what + " (known: " + known + ")");
  }
}

// A file named by the scenario, relative to the scenario's own folder; it must exist.
std::string ReferencedFile(const YAML::Node& node, const fs::path& folder,
                           const std::string& what) {
  const std::string text = ScalarText(node, what);
  if (text.empty()) throw ReadError(node.Mark(), what + " is empty");
  fs::path p(text);
  if (p.is_relative()) p = folder / p;
  std::error_code ec;
  if (!fs::is_regular_file(p, ec))
    throw ReadError(node.Mark(),
                    what + " '" + text + "' is not a file (looked for " + p.string() + ")");
  return p.lexically_normal().string();
}

Settings ReadSettings(const YAML::Node& node) {
  Settings s;
  if (!node.IsMap()) throw ReadError(node.Mark(), "settings must be a map");
  OnlyKeys(node, {"dt", "motor-rate", "clock", "tick-limit"}, "settings");
  if (node["dt"]) {
    s.dt = NumberValue(node["dt"], "dt");
    if (!(s.dt > 0)) throw ReadError(node["dt"].Mark(), "dt must be above 0");
  }
  if (node["motor-rate"]) {
    s.motorRate = NumberValue(node["motor-rate"], "motor-rate");
    if (!(s.motorRate > 0))
      throw ReadError(node["motor-rate"].Mark(), "motor-rate must be above 0");
  }
  if (node["clock"]) {
    s.clock = ScalarText(node["clock"], "clock");
    ovel::LocalTime t;
    if (!ParseClock(s.clock, t))
      throw ReadError(node["clock"].Mark(),
                      "clock must be HH:MM:SS (00:00:00 to 23:59:59), got '" + s.clock + "'");
  }
  if (node["tick-limit"]) s.tickLimit = WholeNumber(node["tick-limit"], "tick-limit", 1);
  return s;
}

// The step's one verb key besides the timing keys.
Step ReadStep(const YAML::Node& node, int number) {
  const std::string where = "step " + std::to_string(number);
  if (!node.IsMap()) {
    // "- run" or "- end" written without a value.
    if (node.IsScalar()) {
      YAML::Node map(YAML::NodeType::Map);
      map[node.Scalar()] = YAML::Node(YAML::NodeType::Null);
      Step s = ReadStep(map, number);
      s.line = node.Mark().line + 1;
      return s;
    }
    throw ReadError(node.Mark(), where + " must be a map such as {press: S1} or {expect: ...}");
  }
  Step step;
  step.line = node.Mark().is_null() ? 0 : node.Mark().line + 1;
  std::string verb;
  YAML::Node value, verbKey;
  for (const auto& kv : node) {
    const std::string key = ScalarText(kv.first, "a step key");
    if (key == "at") {
      step.at = WholeNumber(kv.second, "at", 0);
    } else if (key == "after") {
      step.after = WholeNumber(kv.second, "after", 0);
    } else if (key == "within") {
      step.within = WholeNumber(kv.second, "within", 1);
    } else if (!verb.empty()) {
      throw ReadError(kv.first.Mark(), where + " has both '" + verb + "' and '" + key +
                                           "'; write one action, wait or expect per step");
    } else {
      verb = key;
      value = kv.second;
      verbKey = kv.first;
    }
  }
  if (verb.empty()) throw ReadError(node.Mark(), where + " has no action, wait or expect");
  if (step.at && step.after)
    throw ReadError(node.Mark(), where + " has both at and after; give one of them");

  if (verb == "wait" || verb == "expect") {
    step.kind = verb == "wait" ? Step::Kind::Wait : Step::Kind::Expect;
    step.title = verb;
    if (!value || value.IsNull()) throw ReadError(verbKey.Mark(), verb + " needs a condition");
    step.checks = ReadCondition(value);
  } else {
    if (!HasAction(verb))
      throw ReadError(verbKey.Mark(),
                      "unknown step '" + verb +
                          "' (actions: press, release, toggle, keydown, keyup, slide, run, pause, "
                          "continue, stop, scope, audioas; or wait, expect)");
    step.kind = Step::Kind::Action;
    const std::string arg = value && !value.IsNull() ? ScalarText(value, verb) : "";
    step.action = arg.empty() ? verb : verb + ":" + arg;
    step.title = arg.empty() ? verb : verb + " " + arg;
  }
  if (step.within && step.kind != Step::Kind::Wait)
    throw ReadError(node.Mark(), where + ": within belongs to a wait");
  return step;
}

void ReadDocument(const YAML::Node& doc, const fs::path& folder, Scenario& sc) {
  if (!doc.IsMap()) throw ReadError(doc.Mark(), "a scenario is a map with project: and steps:");
  OnlyKeys(doc, {"name", "project", "program", "settings", "steps"}, "the scenario");
  if (doc["name"]) sc.name = ScalarText(doc["name"], "name");
  if (!doc["project"]) throw ReadError(doc.Mark(), "the scenario needs project: (a .dps file)");
  sc.project = ReferencedFile(doc["project"], folder, "project");
  if (doc["program"] && !doc["program"].IsNull())
    sc.program = ReferencedFile(doc["program"], folder, "program");
  if (doc["settings"]) sc.settings = ReadSettings(doc["settings"]);
  const YAML::Node steps = doc["steps"];
  if (!steps || !steps.IsSequence() || steps.size() == 0)
    throw ReadError(steps ? steps.Mark() : doc.Mark(), "the scenario needs steps: a list of steps");
  int n = 0;
  for (const auto& step : steps) sc.steps.push_back(ReadStep(step, ++n));
}

}  // namespace

bool ReadScenarioFile(const std::string& path, Scenario& out, std::string& error) {
  out = Scenario{};
  out.file = path;
  out.name = fs::path(path).stem().string();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = path + ": no such scenario file";
    return false;
  }
  try {
    const YAML::Node doc = YAML::LoadFile(path);
    ReadDocument(doc, fs::path(path).parent_path(), out);
    return true;
  } catch (const ReadError& e) {
    error = path + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.what();
  } catch (const YAML::Exception& e) {
    // Syntax errors carry their own position.
    error = path + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
            ": " + e.msg;
  }
  return false;
}

}  // namespace ovelcli::scenario
