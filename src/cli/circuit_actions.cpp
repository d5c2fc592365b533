// Actions on the input devices, as the canvas's mouse handling would perform them. Each
// has a check that finds what it acts on, so that scenario files naming a button or a
// key the circuit lacks are refused before they run.
#include <charconv>

#include "circuit/input_devices.h"
#include "session.h"

namespace ovelcli {
namespace {

using namespace ovel;

template <typename T>
T* FindFirst(const Circuit& circuit) {
  for (const auto& c : circuit.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// The device of class T with this label; otherwise an error that lists the labels of
// that class ("push button", "toggle switch").
template <typename T>
T* Labelled(const Circuit& circuit, std::string_view label, const char* what, std::string& error) {
  std::string labels;
  for (const auto& c : circuit.components())
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (t->label == label) return t;
      labels += (labels.empty() ? "" : ", ") + t->label;
    }
  error = "no " + std::string(what) + " labelled '" + std::string(label) + "'" +
          (labels.empty() ? " (there is none)" : " (" + std::string(what) + "s: " + labels + ")");
  return nullptr;
}

// The keypad's key index (0-15) for a legend 0-9 or A-F; -1 with an error otherwise.
int KeyIndex(const Circuit& circuit, std::string_view legend, std::string& error) {
  int v = -1;
  if (legend.size() == 1) {
    const char ch = legend[0];
    if (ch >= '0' && ch <= '9') v = ch - '0';
    if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
  }
  if (!FindFirst<TSimuKeypad>(circuit)) {
    error = "no keypad in the circuit";
    return -1;
  }
  if (v < 0) error = "keypad legend must be 0-9 or A-F, got '" + std::string(legend) + "'";
  return v;
}

bool SlideFraction(const Circuit& circuit, std::string_view a, double& f, std::string& error) {
  auto [ptr, ec] = std::from_chars(a.data(), a.data() + a.size(), f);
  if (!FindFirst<TSimuResistance>(circuit)) {
    error = "no potentiometer in the circuit";
    return false;
  }
  if (ec != std::errc() || ptr != a.data() + a.size() || !(f >= 0.0 && f <= 1.0)) {
    error = "slide needs a fraction from 0 to 1, got '" + std::string(a) + "'";
    return false;
  }
  return true;
}

template <typename T>
ActionCheck LabelCheck(const char* what) {
  return [what](const Circuit& circuit, std::string_view a, std::string& e) {
    return Labelled<T>(circuit, a, what, e) != nullptr;
  };
}

ActionCheck KeyCheck() {
  return [](const Circuit& circuit, std::string_view a, std::string& e) {
    return KeyIndex(circuit, a, e) >= 0;
  };
}

ActionHandler Button(bool press) {
  return [press](Session& s, std::string_view a, std::string& e) {
    auto* b = Labelled<TSimuAnNiuSwitch>(s.sim.circuit(), a, "push button", e);
    if (b) press ? b->Press() : b->Release();
    return b != nullptr;
  };
}

ActionHandler Key(bool down) {
  return [down](Session& s, std::string_view a, std::string& e) {
    const int v = KeyIndex(s.sim.circuit(), a, e);
    if (v < 0) return false;
    auto* kp = FindFirst<TSimuKeypad>(s.sim.circuit());
    down ? kp->PressKey(v / 4, v % 4) : kp->ReleaseKey(v / 4, v % 4);
    return true;
  };
}

}  // namespace

void AddCircuitActions() {
  RegisterAction("press", Button(true), LabelCheck<TSimuAnNiuSwitch>("push button"));
  RegisterAction("release", Button(false), LabelCheck<TSimuAnNiuSwitch>("push button"));
  RegisterAction(
      "toggle",
      [](Session& s, std::string_view a, std::string& e) {
        auto* sw = Labelled<TSimuZhaDaoSwitch>(s.sim.circuit(), a, "toggle switch", e);
        if (sw) sw->Flip();
        return sw != nullptr;
      },
      LabelCheck<TSimuZhaDaoSwitch>("toggle switch"));
  RegisterAction("keydown", Key(true), KeyCheck());
  RegisterAction("keyup", Key(false), KeyCheck());
  RegisterAction(
      "slide",
      [](Session& s, std::string_view a, std::string& e) {
        double f = 0;
        if (!SlideFraction(s.sim.circuit(), a, f, e)) return false;
        FindFirst<TSimuResistance>(s.sim.circuit())->SetPosition(f);
        return true;
      },
      [](const Circuit& circuit, std::string_view a, std::string& e) {
        double f = 0;
        return SlideFraction(circuit, a, f, e);
      });
}

}  // namespace ovelcli
