/*
 * Turns a YAML scenario file into Scenario values, one for a plain file and one per row when it
 * has `cases:`. ReadScenarioFile parses the text to look for rows, then ReadOne parses it afresh
 * for each, substitutes the row's values, refuses duplicate keys and hands the tree to
 * ReadDocument. That loads the project before the steps and conditions, because they are checked
 * against its circuit while they are read. The helpers report a problem by throwing a ReadError
 * with a position, which ReadScenarioFile catches and turns into a "path:line:column: message"
 * text.
 */
#include "scenario_reader.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "../run_clock.h"
#include "case_table.h"
#include "condition_reader.h"
#include "project/project_file.h"
#include "read_error.h"

namespace ovelcli::scenario {
namespace {

namespace fs = std::filesystem;

// The file a key names, relative to the scenario's own folder.
fs::path ResolvedPath(const YAML::Node& node, const fs::path& folder, const std::string& what) {
  const std::string text = ScalarText(node, what);
  if (text.empty()) throw ReadError(node.Mark(), what + " is empty");
  fs::path p(text);
  // For a scenario in tests/a.yaml, "../x.dps" becomes tests/../x.dps and is then normalised to
  // x.dps.
  if (p.is_relative()) p = folder / p;
  return p.lexically_normal();
}

// A file named by the scenario; it must exist.
std::string ReferencedFile(const YAML::Node& node, const fs::path& folder,
                           const std::string& what) {
  const fs::path p = ResolvedPath(node, folder, what);
  // With an error_code a file that cannot be reached gives false instead of a filesystem
  // exception, so it is reported at the node's position.
  std::error_code ec;
  if (!fs::is_regular_file(p, ec))
    throw ReadError(node.Mark(), what + " '" + node.Scalar() + "' is not a file (looked for " +
                                     p.string() + ")");
  return p.string();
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
    // The parsed time is dropped: parsing serves to refuse a bad clock now, and Settings keeps the
    // text.
    ovel::LocalTime t;
    if (!ParseClock(s.clock, t))
      throw ReadError(node["clock"].Mark(),
                      "clock must be HH:MM:SS (00:00:00 to 23:59:59), got '" + s.clock + "'");
  }
  if (node["tick-limit"]) s.tickLimit = WholeNumber(node["tick-limit"], "tick-limit", 1, kMaxTicks);
  return s;
}

// What a step is read against: the project's circuit and where its files are.
struct StepInput {
  // References only: the circuit and the folder belong to the callers and must outlive the reading
  // of the steps.
  const ovel::Circuit& circuit;
  const fs::path& folder;
  const ReadOptions& options;
};

constexpr const char* kStepKeys = "at, after, within, name, points, tolerance";

// The step's one verb key (an action, wait, expect or picture) besides its other keys.
Step ReadStep(const YAML::Node& node, int number, const StepInput& in) {
  const std::string where = "step " + std::to_string(number);
  if (!node.IsMap()) {
    // "- run" or "- end" written without a value.
    if (node.IsScalar()) {
      // The word becomes a map such as {run: null} and goes through the same checks as a written
      // one. A node built here has no position, so the line is set from the original node
      // afterwards.
      YAML::Node map(YAML::NodeType::Map);
      map[node.Scalar()] = YAML::Node(YAML::NodeType::Null);
      Step s = ReadStep(map, number, in);
      s.line = node.Mark().line + 1;
      return s;
    }
    throw ReadError(node.Mark(), where + " must be a map such as {press: S1} or {expect: ...}");
  }
  Step step;
  step.line = node.Mark().is_null() ? 0 : node.Mark().line + 1;
  std::string verb;
  YAML::Node value, verbKey;
  // Kept until the loop is over, because keys come in any order and the verb that decides whether
  // a tolerance fits may follow it. The value cannot tell whether it was given, since 0 is also
  // the default.
  std::optional<YAML::Mark> toleranceMark;
  for (const auto& kv : node) {
    const std::string key = ScalarText(kv.first, "a step key");
    if (key == "at") {
      step.at = WholeNumber(kv.second, "at", 0, kMaxTicks);
    } else if (key == "after") {
      step.after = WholeNumber(kv.second, "after", 0, kMaxTicks);
    } else if (key == "within") {
      step.within = WholeNumber(kv.second, "within", 1, kMaxTicks);
    } else if (key == "name") {
      step.name = ScalarText(kv.second, "name");
    } else if (key == "points") {
      step.points = NumberValue(kv.second, "points");
      if (step.points < 0) throw ReadError(kv.second.Mark(), "points must be 0 or more");
    } else if (key == "tolerance") {
      toleranceMark = kv.first.Mark();
      step.tolerance = NumberValue(kv.second, "tolerance");
      if (step.tolerance < 0 || step.tolerance > 100)
        throw ReadError(kv.second.Mark(), "tolerance is a percentage of the pixels, 0 to 100");
    } else if (key != "wait" && key != "expect" && key != "picture" && !HasAction(key)) {
      throw ReadError(kv.first.Mark(), "unknown step '" + key + "' (actions: " + ActionNames() +
                                           "; or wait, expect, picture; and " + kStepKeys + ")");
    } else if (!verb.empty()) {
      throw ReadError(kv.first.Mark(), where + " has both '" + verb + "' and '" + key +
                                           "'; write one action, wait, expect or picture per step");
    } else {
      verb = key;
      value = kv.second;
      verbKey = kv.first;
    }
  }
  if (verb.empty()) throw ReadError(node.Mark(), where + " has no action, wait or expect");
  step.verb = verb;
  // `at: 0` counts as given, as the optional is then set; `after` holds a plain 0 when it is
  // absent.
  if (step.at && step.after)
    throw ReadError(node.Mark(), where + " has both at and after; give one of them");

  if (verb == "wait" || verb == "expect") {
    step.kind = verb == "wait" ? Step::Kind::Wait : Step::Kind::Expect;
    step.title = verb;
    if (!value || value.IsNull()) throw ReadError(verbKey.Mark(), verb + " needs a condition");
    step.checks = ReadCondition(value, in.circuit);
  } else if (verb == "picture") {
    step.kind = Step::Kind::Picture;
    step.title = "picture";
    if (!in.options.pictures)
      throw ReadError(verbKey.Mark(),
                      "picture steps need the drawing of the Qt programs, which this "
                      "ovelsimu-cli was built without");
    if (!value || value.IsNull()) throw ReadError(verbKey.Mark(), "picture needs a PNG file");
    // When pictures are being updated the PNG may not exist yet, so only its path is worked out;
    // otherwise a missing reference is refused while reading.
    step.picture = in.options.updatePictures ? ResolvedPath(value, in.folder, "picture").string()
                                             : ReferencedFile(value, in.folder, "picture");
  } else {
    step.kind = Step::Kind::Action;
    // {press: S1} gives the action "press:S1" and the title "press S1"; a verb with no value or an
    // empty one stands alone, as in "run".
    const std::string arg = value && !value.IsNull() ? ScalarText(value, verb) : "";
    step.action = arg.empty() ? verb : verb + ":" + arg;
    step.title = arg.empty() ? verb : verb + " " + arg;
    std::string error;
    // Checking against the circuit at reading time lets a mistake be reported with its place in
    // the file, which is the verb when there is no value to point at.
    if (!CheckAction(in.circuit, step.action, error))
      throw ReadError(value && !value.IsNull() ? value.Mark() : verbKey.Mark(), error);
  }
  if (step.within && step.kind != Step::Kind::Wait)
    throw ReadError(node.Mark(), where + ": within belongs to a wait");
  if (toleranceMark && step.kind != Step::Kind::Picture)
    throw ReadError(*toleranceMark, where + ": tolerance belongs to a picture");
  return step;
}

// `never:` is one condition or a list of them.
std::vector<Forbidden> ReadNever(const YAML::Node& node, const ovel::Circuit& circuit) {
  std::vector<Forbidden> never;
  // A list gives one Forbidden per entry, anything else a single one; an empty list is refused
  // rather than read as nothing forbidden.
  const auto add = [&](const YAML::Node& condition) {
    never.push_back({condition.Mark().line + 1, ReadCondition(condition, circuit)});
  };
  if (node.IsSequence()) {
    if (node.size() == 0) throw ReadError(node.Mark(), "never: lists no condition");
    for (const YAML::Node& item : node) add(item);
  } else {
    add(node);
  }
  return never;
}

void ReadDocument(const YAML::Node& doc, const fs::path& folder, const ReadOptions& options,
                  Scenario& sc) {
  OnlyKeys(doc, {"name", "project", "program", "settings", "steps", "never", "on-failure", "cases"},
           "the scenario");
  if (doc["name"]) sc.name = ScalarText(doc["name"], "name");
  if (!doc["project"]) throw ReadError(doc.Mark(), "the scenario needs project: (a .dps file)");
  sc.project = ReferencedFile(doc["project"], folder, "project");
  // The project is loaded only for this call, so nothing stored in sc may point into its circuit;
  // sc keeps the path.
  ovel::LoadedProject loaded;
  ovel::ProjectError projectError;
  if (!ovel::ReadProjectFile(sc.project, loaded, projectError))
    throw ReadError(doc["project"].Mark(), "project: " + projectError.message);
  const ovel::Circuit& circuit = *loaded.circuit;
  if (doc["program"] && !doc["program"].IsNull())
    sc.program = ReferencedFile(doc["program"], folder, "program");
  if (doc["settings"]) sc.settings = ReadSettings(doc["settings"]);
  if (const YAML::Node f = doc["on-failure"]) {
    const std::string text = ScalarText(f, "on-failure");
    if (text != "stop" && text != "continue")
      throw ReadError(f.Mark(), "on-failure must be stop or continue, got '" + text + "'");
    sc.continueAfterFailure = text == "continue";
  }
  if (doc["never"]) sc.never = ReadNever(doc["never"], circuit);
  const YAML::Node steps = doc["steps"];
  // A missing `steps:` has no position of its own, so the error then points at the document.
  if (!steps || !steps.IsSequence() || steps.size() == 0)
    throw ReadError(steps ? steps.Mark() : doc.Mark(), "the scenario needs steps: a list of steps");
  int n = 0;
  const StepInput in{circuit, folder, options};
  for (const auto& step : steps) sc.steps.push_back(ReadStep(step, ++n, in));
}

// Reads one scenario from its text; with a table row, the row's values substituted.
Scenario ReadOne(const std::string& text, const Scenario& base, const CaseRow* row,
                 const ReadOptions& options) {
  // Parsed again for each row because copies of a YAML::Node share their data: substituting into
  // one common tree would carry a row's values into the next.
  YAML::Node doc = YAML::Load(text);
  if (!doc.IsMap()) throw ReadError(doc.Mark(), "a scenario is a map with project: and steps:");
  if (row) Substitute(doc, *row);
  RefuseDuplicateKeys(doc);
  Scenario sc = base;
  ReadDocument(doc, fs::path(base.file).parent_path(), options, sc);
  if (row) sc.row = row->Label();
  return sc;
}

}  // namespace

bool ReadScenarioFile(const std::string& path, const ReadOptions& options,
                      std::vector<Scenario>& out, std::string& error) {
  Scenario base;
  base.file = path;
  base.name = fs::path(path).stem().string();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = path + (fs::exists(path, ec) ? ": is not a regular file" : ": no such scenario file");
    return false;
  }
  std::string text;
  if (!ovel::ReadWholeFile(path, text, error)) return false;
  try {
    const YAML::Node doc = YAML::Load(text);
    // A document that is not a map also goes this way, so that ReadOne raises the error with its
    // position.
    if (!doc.IsMap() || !doc["cases"]) {
      out.push_back(ReadOne(text, base, nullptr, options));
      return true;
    }
    // Scenarios are appended as they are read, so when a later row fails `out` already holds the
    // earlier ones although false is returned.
    for (const CaseRow& row : ReadCaseRows(doc["cases"]))
      out.push_back(ReadOne(text, base, &row, options));
    return true;
  } catch (const ReadError& e) {
    // ReadError has already made its line and column 1-based; YAML marks count from 0, hence the +
    // 1 in the other handler.
    error = path + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.what();
  } catch (const YAML::Exception& e) {
    // Syntax errors carry their own position.
    error = path + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
            ": " + e.msg;
  }
  return false;
}

}  // namespace ovelcli::scenario
