// Actions on the input devices, as the canvas's mouse handling would perform them.
#include <charconv>

#include "circuit/input_devices.h"
#include "session.h"

namespace ovelcli {
namespace {

using namespace ovel;

template <typename T>
T* FindByLabel(Session& s, std::string_view label) {
  for (const auto& c : s.sim.circuit().components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->label == label) return t;
  return nullptr;
}

template <typename T>
T* FindFirst(Session& s) {
  for (const auto& c : s.sim.circuit().components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

bool Button(Session& s, std::string_view label, bool press, std::string& error) {
  auto* b = FindByLabel<TSimuAnNiuSwitch>(s, label);
  if (!b) {
    error = "no push button labelled '" + std::string(label) + "'";
    return false;
  }
  press ? b->Press() : b->Release();
  return true;
}

bool Key(Session& s, std::string_view legend, bool down, std::string& error) {
  auto* kp = FindFirst<TSimuKeypad>(s);
  int v = -1;
  if (legend.size() == 1) {
    char ch = legend[0];
    if (ch >= '0' && ch <= '9') v = ch - '0';
    if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
  }
  if (!kp || v < 0) {
    error = kp ? "keypad legend must be 0-9 or A-F, got '" + std::string(legend) + "'"
               : std::string("no keypad in the circuit");
    return false;
  }
  down ? kp->PressKey(v / 4, v % 4) : kp->ReleaseKey(v / 4, v % 4);
  return true;
}

}  // namespace

void AddCircuitActions() {
  RegisterAction("press", [](Session& s, std::string_view a, std::string& e) {
    return Button(s, a, true, e);
  });
  RegisterAction("release", [](Session& s, std::string_view a, std::string& e) {
    return Button(s, a, false, e);
  });
  RegisterAction("toggle", [](Session& s, std::string_view a, std::string& e) {
    auto* sw = FindByLabel<TSimuZhaDaoSwitch>(s, a);
    if (!sw) {
      e = "no toggle switch labelled '" + std::string(a) + "'";
      return false;
    }
    sw->Flip();
    return true;
  });
  RegisterAction("keydown",
                 [](Session& s, std::string_view a, std::string& e) { return Key(s, a, true, e); });
  RegisterAction(
      "keyup", [](Session& s, std::string_view a, std::string& e) { return Key(s, a, false, e); });
  RegisterAction("slide", [](Session& s, std::string_view a, std::string& e) {
    auto* pot = FindFirst<TSimuResistance>(s);
    double f = 0;
    auto [ptr, ec] = std::from_chars(a.data(), a.data() + a.size(), f);
    if (!pot || ec != std::errc() || ptr != a.data() + a.size() || !(f >= 0.0 && f <= 1.0)) {
      e = pot ? "slide needs a fraction from 0 to 1, got '" + std::string(a) + "'"
              : std::string("no potentiometer in the circuit");
      return false;
    }
    pot->SetPosition(f);
    return true;
  });
}

}  // namespace ovelcli
