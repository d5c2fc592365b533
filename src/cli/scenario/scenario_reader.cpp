/*
 * Reads a YAML scenario file into Scenario values, one per row of its cases: table or a single one
 * without a table. ReadScenarioFile loads the text, bounds its size and calls ReadOne per row;
 * ReadOne puts the row's values into the shared document, has ReadDocument read it and restores it
 * afterwards. ReadDocument loads the project before the steps and never: entries, which are
 * checked against its circuit. Mistakes are thrown as ReadError, gathered over parts and rows, and
 * reported together with their positions. Scenarios reach the caller only when no error was found
 * in the file.
 */
#include "scenario_reader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "../run_clock.h"
#include "case_table.h"
#include "condition_reader.h"
#include "probes.h"
#include "project/project_file.h"
#include "read_error.h"

namespace ovelcli::scenario {
namespace {

namespace fs = std::filesystem;

// The file a key names, relative to the scenario's own folder.
fs::path ResolvedPath(const YAML::Node& node, const fs::path& folder, const std::string& what) {
  // An absolute path keeps its own folder. With the scenario in "lab", "../p/a.dps" becomes
  // "lab/../p/a.dps" and then "p/a.dps"; the normalising works on the text alone and looks neither
  // at links nor at whether the file exists.
  const std::string text = ScalarText(node, what);
  if (text.empty()) throw ReadError(node.Mark(), what + " is empty");
  fs::path p(text);
  if (p.is_relative()) p = folder / p;
  return p.lexically_normal();
}

// A file named by the scenario; it must exist.
std::string ReferencedFile(const YAML::Node& node, const fs::path& folder,
                           const std::string& what) {
  const fs::path p = ResolvedPath(node, folder, what);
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
    // Written as a negated comparison so that a NaN is refused too; a test for dt <= 0 would let
    // it through.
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
  if (node["tick-limit"]) s.tickLimit = WholeNumber(node["tick-limit"], "tick-limit", 1, kMaxTicks);
  return s;
}

// What a step is read against: the project's circuit and where its files are.
struct StepInput {
  // The struct owns nothing: its references are bound in ReadDocument and must not be used after
  // that call ends. Warnings are appended through it to the scenario being read.
  const ovel::Circuit& circuit;
  const fs::path& folder;
  const ReadOptions& options;
  const std::string& file;  // for warnings
  std::vector<std::string>& warnings;
};

// A reference picture written by --update-pictures stays in the scenario's folder (a
// scenario from elsewhere must not overwrite other files) unless the user allows more.
std::string PictureToWrite(const YAML::Node& node, const StepInput& in) {
  const fs::path p = ResolvedPath(node, in.folder, "picture");
  if (in.options.picturesAnywhere) return p.string();
  std::error_code ec;
  // weakly_canonical follows links in the part of the path that exists and accepts a missing rest,
  // so a picture not written yet can be checked. With the folder /t/lab, ../ref/a.png resolves to
  // /t/ref/a.png, which relative to the folder is ../ref/a.png, and the leading .. refuses it. An
  // absolute path is refused even when it points into the folder.
  const fs::path folder = fs::weakly_canonical(fs::absolute(in.folder), ec);
  const fs::path target = fs::weakly_canonical(fs::absolute(p), ec);
  const fs::path inside = target.lexically_relative(folder);
  if (ec || inside.empty() || *inside.begin() == ".." || fs::path(node.Scalar()).is_absolute())
    throw ReadError(node.Mark(), "picture '" + node.Scalar() +
                                     "' is outside the scenario's folder; --update-pictures "
                                     "writes there only with --pictures-anywhere");
  return p.string();
}

// A reference picture must be a PNG: anything else would fail every program.
std::string PictureToCompare(const YAML::Node& node, const StepInput& in) {
  const std::string path = ReferencedFile(node, in.folder, "picture");
  std::string head;
  std::string error;
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  // A file shorter than 8 bytes compares unequal, so it gets the same message as any other file
  // without the signature, as does one that cannot be read.
  if (!ovel::ReadWholeFile(path, head, error) || head.compare(0, 8, kSignature) != 0)
    throw ReadError(node.Mark(), "picture '" + node.Scalar() + "' is not a PNG file");
  return path;
}

// Used only in the message for an unknown key; a key added to the chain in ReadStep has to be
// added here as well.
constexpr const char* kStepKeys = "at, after, within, for, name, points, hidden, tolerance";

bool ReadFlag(const YAML::Node& node, const std::string& what) {
  const std::string text = ScalarText(node, what);
  // Compared exactly: a text such as yes or on is refused.
  if (text == "true") return true;
  if (text == "false") return false;
  throw ReadError(node.Mark(), what + " must be true or false, got '" + text + "'");
}

// The step's one verb key (an action, wait, expect or picture) besides its other keys.
Step ReadStep(const YAML::Node& node, int number, const StepInput& in) {
  const std::string where = "step " + std::to_string(number);
  if (!node.IsMap()) {
    // "- run" or "- end" written without a value.
    if (node.IsScalar()) {
      // The bare word becomes a map with one key and a null value, {run: null}, so the code below
      // handles both forms. The new map has no position in the file, so the line is taken from the
      // original node afterwards.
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
  // Positions of the tolerance and for keys, for messages. Being set also tells that the key was
  // written, so tolerance: 0 on a press step is still refused although 0 is the default.
  std::optional<YAML::Mark> toleranceMark, stableMark;
  // Keys may come in any order, so rules that tie a key to the verb or to another key, such as
  // within to wait, are checked after the loop.
  for (const auto& kv : node) {
    const std::string key = ScalarText(kv.first, "a step key");
    if (key == "at") {
      step.at = WholeNumber(kv.second, "at", 0, kMaxTicks);
    } else if (key == "after") {
      step.after = WholeNumber(kv.second, "after", 0, kMaxTicks);
    } else if (key == "within") {
      step.within = WholeNumber(kv.second, "within", 1, kMaxTicks);
    } else if (key == "for") {
      stableMark = kv.first.Mark();
      step.stable = WholeNumber(kv.second, "for", 1, kMaxTicks);
    } else if (key == "hidden") {
      step.hidden = ReadFlag(kv.second, "hidden");
    } else if (key == "name") {
      step.name = ScalarText(kv.second, "name");
    } else if (key == "points") {
      step.points = NumberValue(kv.second, "points");
      if (step.points < 0) throw ReadError(kv.second.Mark(), "points must be 0 or more");
    } else if (key == "tolerance") {
      toleranceMark = kv.first.Mark();
      step.tolerance = NumberValue(kv.second, "tolerance");
      // 100 % would let every picture pass, whatever the program draws.
      if (step.tolerance < 0 || step.tolerance >= 100)
        throw ReadError(kv.second.Mark(),
                        "tolerance is a percentage of the pixels, from 0 to below 100");
    } else if (key != "wait" && key != "expect" && key != "picture" && !HasAction(key)) {
      throw ReadError(kv.first.Mark(), "unknown step '" + key + "' (actions: " + ActionNames() +
                                           "; or wait, expect, picture; and " + kStepKeys + ")");
    } else if (!verb.empty()) {
      throw ReadError(kv.first.Mark(), where + " has both '" + verb + "' and '" + key +
                                           "'; write one action, wait, expect or picture per step");
    } else {
      // The test for an earlier verb lets this run once per step. That matters because assigning
      // to a yaml-cpp node that is already bound changes the document it belongs to.
      verb = key;
      value = kv.second;
      verbKey = kv.first;
    }
  }
  if (verb.empty()) throw ReadError(node.Mark(), where + " has no action, wait or expect");
  step.verb = verb;
  // after: 0 equals the default and passes beside at, while at: 0 counts as given, because at is
  // an optional.
  if (step.at && step.after)
    throw ReadError(node.Mark(), where + " has both at and after; give one of them");

  if (verb == "wait" || verb == "expect") {
    step.kind = verb == "wait" ? Step::Kind::Wait : Step::Kind::Expect;
    step.title = verb;
    if (!value || value.IsNull()) throw ReadError(verbKey.Mark(), verb + " needs a condition");
    step.checks = ReadCondition(value, in.circuit);
    if (step.kind == Step::Kind::Wait && MixesPrintAndState(value) && !node["for"])
      in.warnings.push_back(in.file + ":" + std::to_string(step.line) + ": warning: " + where +
                            " waits for a print and what the circuit shows together; they "
                            "also hold together in the tick or two before the circuit follows "
                            "the print: add for: N to ask that they hold for N ticks");
  } else if (verb == "picture") {
    step.kind = Step::Kind::Picture;
    step.title = "picture";
    if (!in.options.pictures)
      throw ReadError(verbKey.Mark(),
                      "picture steps need the drawing of the Qt programs, which this "
                      "ovelsimu-cli was built without");
    if (!value || value.IsNull()) throw ReadError(verbKey.Mark(), "picture needs a PNG file");
    // When pictures are being updated the file need not exist yet; otherwise it must already be
    // there and be a PNG.
    step.picture =
        in.options.updatePictures ? PictureToWrite(value, in) : PictureToCompare(value, in);
  } else {
    step.kind = Step::Kind::Action;
    const std::string arg = value && !value.IsNull() ? ScalarText(value, verb) : "";
    // {press: S1} gives the action "press:S1" and the title "press S1"; {run: } gives "run" for
    // both.
    step.action = arg.empty() ? verb : verb + ":" + arg;
    step.title = arg.empty() ? verb : verb + " " + arg;
    std::string error;
    if (!CheckAction(in.circuit, step.action, error))
      throw ReadError(value && !value.IsNull() ? value.Mark() : verbKey.Mark(), error);
  }
  if (step.within && step.kind != Step::Kind::Wait)
    throw ReadError(node.Mark(), where + ": within belongs to a wait");
  if (stableMark && step.kind != Step::Kind::Wait)
    throw ReadError(*stableMark, where + ": for belongs to a wait");
  // stable is at least 1 when for: was written and 0 otherwise, so stableMark is set whenever this
  // throws. for: 5 needs within: 6 or more.
  if (step.stable && step.within && step.stable >= *step.within)
    throw ReadError(*stableMark, where + ": for must be shorter than within");
  if (toleranceMark && step.kind != Step::Kind::Picture)
    throw ReadError(*toleranceMark, where + ": tolerance belongs to a picture");
  return step;
}

// A never: {pins: {PB0: conflict}} on a net that nothing could drive against the pin
// fails no program and guards nothing: it is a mistake of the scenario.
void RefuseImpossibleConflicts(const YAML::Node& condition, ovel::Circuit& circuit) {
  if (!condition.IsMap() || !condition["pins"] || !condition["pins"].IsMap()) return;
  const auto check = [&](const YAML::Node& value, const ovel::Component& c, int pin,
                         const std::string& name) {
    if (value.IsScalar() && value.Scalar() == "conflict" && !CanConflict(circuit, c, pin))
      throw ReadError(value.Mark(), name +
                                        " can never be in conflict: no second output or switch "
                                        "is wired to its net");
  };
  for (const auto& kv : condition["pins"]) {
    const std::string name = kv.first.Scalar();
    // A name is tried first as a pin of circuit.mcu(), as in {PB0: conflict}, and otherwise as a
    // part whose value is a map of its own pins, as in {U1: {Q: conflict}}. Names and pins that
    // match neither are passed over here.
    if (const int mcuPin = McuPinIndex(name); mcuPin >= 0 && circuit.mcu()) {
      check(kv.second, *circuit.mcu(), mcuPin, name);
    } else if (const ovel::Component* part = FindComponent(circuit, name);
               part && kv.second.IsMap()) {
      for (const auto& pinKv : kv.second)
        if (const int pin = PinIndexByName(*part, pinKv.first.Scalar()); pin >= 0)
          check(pinKv.second, *part, pin, name + " " + pinKv.first.Scalar());
    }
  }
}

// One `never:` entry: a condition, or {condition: ..., name, points, from-step, until-step,
// from-tick, until-tick} for one watched only in a window and worth points of its own.
Forbidden ReadForbidden(const YAML::Node& node, ovel::Circuit& circuit, size_t steps) {
  Forbidden f;
  f.line = node.Mark().line + 1;
  // Without a condition key the whole node is the condition, and the name, points and window keep
  // their defaults.
  if (!node.IsMap() || !node["condition"]) {
    f.checks = ReadCondition(node, circuit);
    RefuseImpossibleConflicts(node, circuit);
    return f;
  }
  OnlyKeys(node,
           {"condition", "name", "points", "from-step", "until-step", "from-tick", "until-tick"},
           "a never: entry");
  f.checks = ReadCondition(node["condition"], circuit);
  RefuseImpossibleConflicts(node["condition"], circuit);
  if (node["name"]) f.name = ScalarText(node["name"], "name");
  if (node["points"]) {
    f.points = NumberValue(node["points"], "points");
    if (f.points < 0) throw ReadError(node["points"].Mark(), "points must be 0 or more");
  }
  // Step numbers are limited to the list's length: with 4 steps, until-step: 5 is refused.
  const long long last = static_cast<long long>(steps);
  if (node["from-step"])
    f.fromStep = static_cast<size_t>(WholeNumber(node["from-step"], "from-step", 1, last));
  if (node["until-step"])
    f.untilStep = static_cast<size_t>(WholeNumber(node["until-step"], "until-step", 1, last));
  if (node["from-tick"]) f.fromTick = WholeNumber(node["from-tick"], "from-tick", 0, kMaxTicks);
  if (node["until-tick"]) f.untilTick = WholeNumber(node["until-tick"], "until-tick", 0, kMaxTicks);
  // An untilStep of 0 means open, so from-step: 3 alone passes, while from-step: 3 with
  // until-step: 2 is refused. Equal numbers watch a single step.
  if (f.untilStep && f.fromStep > f.untilStep)
    throw ReadError(node["until-step"].Mark(), "until-step is before from-step");
  // Tick 0 is a real end for the window, so an open end is -1 and the test is >= 0 rather than
  // non-zero.
  if (f.untilTick >= 0 && f.fromTick > f.untilTick)
    throw ReadError(node["until-tick"].Mark(), "until-tick is before from-tick");
  return f;
}

// `never:` is one entry or a list of them.
void ReadNever(const YAML::Node& node, ovel::Circuit& circuit, size_t steps,
               std::vector<Forbidden>& never, ReadErrors& errors) {
  if (node.IsSequence()) {
    if (node.size() == 0) throw ReadError(node.Mark(), "never: lists no condition");
    // Each list entry has its own Collect, so one bad entry does not hide the next. A single entry
    // outside a list throws to the caller's Collect instead.
    for (const YAML::Node& item : node)
      errors.Collect([&] { never.push_back(ReadForbidden(item, circuit, steps)); });
  } else {
    never.push_back(ReadForbidden(node, circuit, steps));
  }
}

// A step for a tick before one an earlier step has already reached fails every program.
void RefuseBackwardTicks(const std::vector<Step>& steps, ReadErrors& errors) {
  long long reached = 0;  // the earliest tick the run can be at when the step applies
  size_t by = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    // If step 1 has after: 5, reached is 5 when step 2 is looked at: at: 3 is refused, at: 5
    // accepted.
    if (step.at && *step.at < reached) {
      YAML::Mark mark;
      mark.line = step.line - 1;
      mark.column = 0;
      errors.Add(ReadError(mark, "step " + std::to_string(i + 1) + " is at tick " +
                                     std::to_string(*step.at) + ", before tick " +
                                     std::to_string(reached) + " that step " + std::to_string(by) +
                                     " reaches at the earliest"));
    }
    // After a refused step, reached drops to that step's tick, so later steps are measured from
    // there and not refused for the same mistake.
    if (step.at)
      reached = *step.at;
    else
      reached += step.after;
    // A wait without for: may pass at once and so adds nothing, however large its within.
    reached += step.stable;
    // A rewind takes the run back to its tick: later steps may be for earlier ticks.
    if (const std::string_view rewind = "rewind:"; step.action.starts_with(rewind)) {
      const std::string_view arg = std::string_view(step.action).substr(rewind.size());
      long long to = 0;
      // min, because a rewind can only lower the bound: from 100, rewind:40 gives 40 and
      // rewind:200 leaves 100. An argument that from_chars cannot read leaves reached unchanged.
      if (std::from_chars(arg.data(), arg.data() + arg.size(), to).ec == std::errc())
        reached = std::min(reached, to);
    }
    by = i + 1;
  }
}

// Projects read once per file, however many rows its table has.
using ProjectCache = std::map<std::string, std::unique_ptr<ovel::LoadedProject>>;

// The circuit belongs to the cache and is shared by the rows that name the same path. The
// reference stays valid as long as the cache lives, since each project sits behind its own
// unique_ptr. A project that fails to load is not stored, so the next row tries it again.
ovel::Circuit& ProjectCircuit(const YAML::Node& node, const std::string& path,
                              ProjectCache& cache) {
  auto it = cache.find(path);
  if (it == cache.end()) {
    auto loaded = std::make_unique<ovel::LoadedProject>();
    ovel::ProjectError projectError;
    if (!ovel::ReadProjectFile(path, *loaded, projectError))
      throw ReadError(node.Mark(), "project: " + projectError.message);
    it = cache.emplace(path, std::move(loaded)).first;
  }
  return *it->second->circuit;
}

// Reads each part inside its own Collect, so that a mistake in one part does not keep the others
// from being checked, and throws what was gathered as one ReadFailures at the end. sc comes in
// with its file and default name set.
void ReadDocument(const YAML::Node& doc, const fs::path& folder, const ReadOptions& options,
                  ProjectCache& projects, Scenario& sc) {
  ReadErrors errors;
  errors.Collect([&] {
    OnlyKeys(doc,
             {"name", "project", "program", "settings", "steps", "never", "on-failure", "cases"},
             "the scenario");
  });
  errors.Collect([&] {
    if (doc["name"]) sc.name = ScalarText(doc["name"], "name");
  });
  errors.Collect([&] {
    if (doc["program"] && !doc["program"].IsNull())
      sc.program = ReferencedFile(doc["program"], folder, "program");
  });
  errors.Collect([&] {
    if (doc["settings"]) sc.settings = ReadSettings(doc["settings"]);
  });
  errors.Collect([&] {
    if (const YAML::Node f = doc["on-failure"]) {
      const std::string text = ScalarText(f, "on-failure");
      if (text != "stop" && text != "continue")
        throw ReadError(f.Mark(), "on-failure must be stop or continue, got '" + text + "'");
      sc.continueAfterFailure = text == "continue";
    }
  });
  // Stays null when the project cannot be read; steps and never: are then skipped, since there is
  // no circuit to check them against.
  ovel::Circuit* circuit = nullptr;
  errors.Collect([&] {
    if (!doc["project"]) throw ReadError(doc.Mark(), "the scenario needs project: (a .dps file)");
    sc.project = ReferencedFile(doc["project"], folder, "project");
    circuit = &ProjectCircuit(doc["project"], sc.project, projects);
  });
  const YAML::Node steps = doc["steps"];
  // Mark() throws on a node that does not exist, hence the document's own position when steps: is
  // missing.
  if (!steps || !steps.IsSequence() || steps.size() == 0)
    errors.Add(
        ReadError(steps ? steps.Mark() : doc.Mark(), "the scenario needs steps: a list of steps"));
  // Everything below is checked against the project's circuit.
  if (circuit && steps && steps.IsSequence()) {
    const StepInput in{*circuit, folder, options, sc.file, sc.warnings};
    int n = 0;
    bool allRead = true;
    for (const auto& step : steps) {
      ++n;
      // Collect keeps the exception to itself, so a failed step shows only in the number of
      // errors.
      const size_t before = errors.all().size();
      errors.Collect([&] { sc.steps.push_back(ReadStep(step, n, in)); });
      allRead = allRead && errors.all().size() == before;
    }
    // A step that failed to read is missing from sc.steps, which would shift the step numbers and
    // lose its ticks, so the order is checked only for a complete list.
    if (allRead) RefuseBackwardTicks(sc.steps, errors);
    errors.Collect([&] {
      if (doc["never"]) ReadNever(doc["never"], *circuit, steps.size(), sc.never, errors);
    });
  }
  if (!errors.empty()) throw ReadFailures(errors.all());
}

// A document whose aliases refer to aliases expands exponentially; reading it stops at
// this many values, far beyond any scenario written by hand.
constexpr size_t kMaxValues = 200'000;

// An aliased node is counted each time it is reached, as later readers would visit it. Lists of
// ten aliases nested six deep come to a million values or more from a few lines; the walk ends
// with the error at value 200,001.
void CountValues(const YAML::Node& node, size_t& count) {
  if (++count > kMaxValues)
    throw ReadError(node.Mark(), "the file expands to more than " + std::to_string(kMaxValues) +
                                     " values (aliases within aliases?)");
  if (node.IsSequence())
    for (const YAML::Node& item : node) CountValues(item, count);
  else if (node.IsMap())
    for (const auto& kv : node) {
      CountValues(kv.first, count);
      CountValues(kv.second, count);
    }
}

// Reads one scenario; with a table row, the row's values substituted for the time of it.
Scenario ReadOne(const YAML::Node& doc, CaseTemplate& table, const Scenario& base,
                 const CaseRow* row, const ReadOptions& options, ProjectCache& projects) {
  // Declared before Apply so that its destructor restores the shared document on every way out,
  // including an exception from Apply or ReadDocument; otherwise the next row would start from
  // this row's values.
  struct Restore {
    CaseTemplate& table;
    ~Restore() { table.Restore(); }
  } restore{table};
  if (row) table.Apply(*row);
  Scenario sc = base;
  ReadDocument(doc, fs::path(base.file).parent_path(), options, projects, sc);
  if (row) sc.row = row->Label();
  return sc;
}

std::string Located(const std::string& path, const ReadError& e) {
  return path + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.what();
}

}  // namespace

bool ReadScenarioFile(const std::string& path, const ReadOptions& options,
                      std::vector<Scenario>& out, std::string& error) {
  Scenario base;
  base.file = path;
  // The name until a name: key replaces it: tests/blink.yaml gives blink.
  base.name = fs::path(path).stem().string();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = path + (fs::exists(path, ec) ? ": is not a regular file" : ": no such scenario file");
    return false;
  }
  std::string text;
  if (!ovel::ReadWholeFile(path, text, error)) return false;
  std::vector<std::string> errors;  // each said once, though every row of a table has it
  const auto add = [&](const std::string& e) {
    if (std::find(errors.begin(), errors.end(), e) == errors.end()) errors.push_back(e);
  };
  try {
    const YAML::Node doc = YAML::Load(text);
    size_t values = 0;
    // Comes before the other walks over the document, so that they meet a bounded number of
    // values.
    CountValues(doc, values);
    if (!doc.IsMap()) throw ReadError(doc.Mark(), "a scenario is a map with project: and steps:");
    ProjectCache projects;
    std::vector<Scenario> read;
    RefuseDuplicateKeys(doc);
    CaseTemplate table(doc);
    // Catches per row, so that the other rows are still read after a bad one. A YAML::Exception is
    // not caught here and ends the table, with the errors found so far kept.
    const auto readOne = [&](const CaseRow* row) {
      try {
        read.push_back(ReadOne(doc, table, base, row, options, projects));
      } catch (const ReadFailures& e) {
        for (const ReadError& one : e.errors) add(Located(path, one));
      } catch (const ReadError& e) {
        add(Located(path, e));
      }
    };
    if (!doc["cases"]) {
      readOne(nullptr);
    } else {
      for (const CaseRow& row : ReadCaseRows(doc["cases"])) readOne(&row);
    }
    // All or nothing: with one bad row among ten, no scenario is added to out.
    if (errors.empty()) {
      for (Scenario& sc : read) out.push_back(std::move(sc));
      return true;
    }
  } catch (const ReadError& e) {
    add(Located(path, e));
  } catch (const YAML::Exception& e) {
    // Syntax errors carry their own position.
    add(path + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) +
        ": " + e.msg);
  }
  error.clear();
  for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
  return false;
}

}  // namespace ovelcli::scenario
