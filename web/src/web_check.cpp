// The page's "check my work": a scenario file run against the circuit and the program the
// page has open, by the runner's own scenario code (the reader, the checks and the single
// run `ovelsimu-cli test` makes), so the page and the runner give the same verdicts and
// points for the same files.
//
// The scenario names its project and program; the page's circuit and program (when the
// scenario has one) are written under those names in a folder of the in-memory file system, so that
// the reader checks the scenario's labels against the circuit the student built, and a model
// `program:` is replaced by the page's program.
#include <emscripten/emscripten.h>

#include <yaml-cpp/yaml.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenario/scenario_reader.h"
#include "scenario/scenario_runner.h"
#include "web_session.h"

namespace ovelweb {
namespace {

namespace fs = std::filesystem;
using namespace ovelcli::scenario;

// The scenario's folder: deep enough that a project named "../examples/x.dps" still lands
// inside the check's own folder.
const fs::path kCheckRoot = "/check";
const fs::path kScenarioDir = kCheckRoot / "a" / "b" / "c" / "d";

std::string& Reply() {
  static std::string reply;
  return reply;
}

const char* Answer(const nlohmann::json& j) {
  Reply() = j.dump();
  return Reply().c_str();
}

const char* Refuse(const std::string& error) {
  return Answer({{"error", error}});
}

// Where a file the scenario names goes; empty when it would leave the check's folder.
fs::path Placed(const std::string& named) {
  const fs::path p = (kScenarioDir / named).lexically_normal();
  const auto [end, _] = std::mismatch(kCheckRoot.begin(), kCheckRoot.end(), p.begin(), p.end());
  return end == kCheckRoot.end() && !named.empty() && p.has_filename() ? p : fs::path();
}

bool Write(const fs::path& path, const std::string& data) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

// The names of the project and the program the scenario gives (empty when it gives none or
// cannot be read: the reader then says what is wrong).
void NamedFiles(const std::string& text, std::string& project, std::string& program) {
  try {
    const YAML::Node doc = YAML::Load(text);
    if (!doc.IsMap()) return;
    if (doc["project"] && doc["project"].IsScalar()) project = doc["project"].as<std::string>();
    if (doc["program"] && doc["program"].IsScalar()) program = doc["program"].as<std::string>();
  } catch (const YAML::Exception&) {
  }
}

// Whether a step is one a teacher keeps from the students (a runner without the key has
// none).
template <typename S>
bool Hidden(const S& step) {
  if constexpr (requires { step.hidden; })
    return step.hidden;
  else
    return false;
}

// The step's own message: per step where the runner keeps one, otherwise the run's first
// failure for the step it names.
template <typename R>
std::string StepMessage(const R& r, size_t index) {
  if constexpr (requires { r.outcomes; }) {
    if (index < r.outcomes.size()) return r.outcomes[index].message;
    return {};
  } else {
    return static_cast<size_t>(r.step) == index + 1 ? r.message : std::string();
  }
}

nlohmann::json Report(const Scenario& sc, const Result& r) {
  nlohmann::json steps = nlohmann::json::array();
  for (size_t i = 0; i < sc.steps.size(); ++i) {
    const Step& step = sc.steps[i];
    const char letter = i < r.steps.size() ? r.steps[i] : '-';
    const bool hidden = Hidden(step);
    nlohmann::json s = {{"name", step.name.empty() ? step.title : step.name},
                        {"points", step.points},
                        {"verdict", std::string(1, letter)},
                        {"hidden", hidden}};
    // What a hidden step checks is the teacher's: only its name and points are shown.
    if (!hidden) {
      s["title"] = step.title;
      s["line"] = step.line;
      s["message"] = letter == 'F' ? StepMessage(r, i) : std::string();
    }
    steps.push_back(std::move(s));
  }
  // A failure in a hidden step would tell what it checks.
  const bool hideMessage = r.step > 0 && static_cast<size_t>(r.step) <= sc.steps.size() &&
                           Hidden(sc.steps[static_cast<size_t>(r.step) - 1]);
  return {{"name", sc.FullName()},
          {"passed", r.passed},
          {"error", r.error},
          {"points", r.points},
          {"maxPoints", sc.MaxPoints()},
          {"failedStep", r.step},
          {"message", hideMessage ? std::string() : r.message},
          {"steps", std::move(steps)}};
}

}  // namespace
}  // namespace ovelweb

using namespace ovelweb;

extern "C" {

// Checks the page's work with a scenario: `scenario` is the file's text and `scenarioName`
// its name, `project` the page's circuit (its bytes, `projectSize` long) and `program` the
// page's program (NULL when there is none; used only when the scenario names a program).
// Returns JSON: {"error": text} when the scenario cannot be read, otherwise
// {"scenarios": [{name, passed, error, points, maxPoints, failedStep, message, steps: [{name,
// points, verdict ("P" held, "F" failed, "-" not reached), hidden, and unless hidden: title,
// line, message}]}]}, one per row of a table.
EMSCRIPTEN_KEEPALIVE const char* ovel_check(const char* scenarioName, const char* scenario,
                                            const char* project, int projectSize,
                                            const char* program) {
  // The runner's parts (clock, sound, actions) are the page's.
  CurrentSession();
  std::error_code ec;
  fs::remove_all(kCheckRoot, ec);
  const std::string text = scenario ? scenario : "";
  std::string projectName, programName;
  NamedFiles(text, projectName, programName);
  std::string shown = scenarioName && *scenarioName ? fs::path(scenarioName).filename().string()
                                                    : std::string("scenario.yaml");
  if (shown.empty() || shown == "." || shown == "..") shown = "scenario.yaml";
  const fs::path scenarioPath = kScenarioDir / shown;
  if (!Write(scenarioPath, text)) return Refuse(shown + ": cannot be handed to the simulator");
  if (!projectName.empty()) {
    const fs::path p = Placed(projectName);
    if (p.empty()) return Refuse("project: " + projectName + " is outside the scenario's folder");
    if (!Write(p,
               std::string(project ? project : "", project ? static_cast<size_t>(projectSize) : 0)))
      return Refuse("project: cannot be handed to the simulator");
  }
  // A scenario without a program checks the circuit alone, whatever the program pane holds.
  fs::path programPath;
  if (program && !programName.empty()) {
    programPath = Placed(programName);
    if (programPath.empty())
      return Refuse("program: " + programName + " is outside the scenario's folder");
    if (!Write(programPath, program)) return Refuse("program: cannot be handed to the simulator");
  }

  // Messages name the files as the scenario does.
  std::vector<Scenario> scenarios;
  std::string error;
  const fs::path before = fs::current_path(ec);
  fs::current_path(kScenarioDir, ec);
  const bool read = ReadScenarioFile(shown, ReadOptions{}, scenarios, error);
  nlohmann::json list = nlohmann::json::array();
  if (read)
    for (const Scenario& sc : scenarios)
      list.push_back(Report(sc, RunScenario(sc, {programPath.string(), "", false})));
  fs::current_path(before, ec);
  fs::remove_all(kCheckRoot, ec);
  if (!read) return Refuse(error);
  return Answer({{"scenarios", std::move(list)}});
}

}  // extern "C"
