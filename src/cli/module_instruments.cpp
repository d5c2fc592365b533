// The instrument windows without a window: their recorders, the Run/Stop/Clear
// buttons as actions (scope:run, audioas:clear, ...) and their traces in the JSON state.
#include <cmath>
#include <string>

#include "modules/instruments.h"
#include "session.h"

namespace ovelcli {
namespace {

using ovel::TraceRecorder;

// These names appear both in the JSON state and in the error for a refused button, so changing one
// alters the output scripts read.
const char* StateName(TraceRecorder::State s) {
  switch (s) {
    case TraceRecorder::State::Idle:
      return "idle";
    case TraceRecorder::State::Sampling:
      return "sampling";
    case TraceRecorder::State::Stopped:
      return "stopped";
  }
  return "?";
}

// The instrument window buttons an action may press.
bool KnownButton(std::string_view window, std::string_view button, std::string& error) {
  if (button == "run" || button == "stop" || button == "clear") return true;
  error = std::string(window) + " needs run, stop or clear, got '" + std::string(button) + "'";
  return false;
}

// The recorder decides whether a button works in its present state, and false from it becomes the
// error. The name is checked first because the choice below takes anything other than run or stop
// as clear.
bool PressButton(TraceRecorder& r, std::string_view window, std::string_view button,
                 std::string& error) {
  if (!KnownButton(window, button, error)) return false;
  const bool done = button == "run" ? r.Run() : button == "stop" ? r.Stop() : r.Clear();
  if (!done)
    error = std::string(window) + ":" + std::string(button) +
            ": the button is disabled while the window is " + StateName(r.state());
  return done;
}

// Checks the button's name only; whether it is enabled depends on the recorder's state when the
// action is applied.
ActionCheck ButtonCheck(const char* window) {
  return [window](const ovel::Circuit&, std::string_view a, std::string& e) {
    return KnownButton(window, a, e);
  };
}

// Expands each channel's segments, which hold a value from their start onwards, into one point per
// kept sample. With segments 1 from sample 0 and 5 from sample 3, first 2 and count 5, the points
// are 1, 5, 5.
nlohmann::json RecorderJson(const TraceRecorder& r) {
  nlohmann::json series = nlohmann::json::array();
  for (int ch = 0; ch < r.channels(); ++ch) {
    nlohmann::json points = nlohmann::json::array();
    const auto segments = r.segments(ch);
    size_t k = 0;
    // Samples and segment starts both rise, so `k` only moves forward and one pass over the
    // segments is enough.
    for (uint64_t i = r.firstKept(); i < r.count(); ++i) {
      while (k + 1 < segments.size() && segments[k + 1].start <= i) ++k;
      // A channel without segments, or a sample before its first segment, has no value.
      const double v = segments.empty() || segments[k].start > i ? NAN : segments[k].value;
      // JSON has no NaN, so a gap is written as null and keeps its place in the series.
      points.push_back(std::isnan(v) ? nlohmann::json(nullptr) : nlohmann::json(v));
    }
    series.push_back(std::move(points));
  }
  return {{"sampling", r.Sampling()},
          {"state", StateName(r.state())},
          {"page", {r.page().min, r.page().max}},
          {"first", r.firstKept()},
          {"count", r.count()},
          {"series", std::move(series)}};
}

}  // namespace

void AddInstruments() {
  RunHooks hooks;
  // Runs once the project and program are loaded, before the first tick.
  hooks.start = [](Session& s, std::string&) {
    s.CircuitChanged();
    return true;
  };
  RegisterRunHooks(std::move(hooks));
  RegisterAction(
      "scope",
      [](Session& s, std::string_view a, std::string& e) {
        return PressButton(*s.instruments.oscopes, "scope", a, e);
      },
      ButtonCheck("scope"));
  RegisterAction(
      "audioas",
      [](Session& s, std::string_view a, std::string& e) {
        return PressButton(*s.instruments.audioas, "audioas", a, e);
      },
      ButtonCheck("audioas"));
  RegisterStateSection([](Session& s, nlohmann::json& j) {
    j["scope"] = RecorderJson(*s.instruments.oscopes);
    j["audioas"] = RecorderJson(*s.instruments.audioas);
  });
}

}  // namespace ovelcli
