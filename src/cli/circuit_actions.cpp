// Actions on the input devices, as the canvas's mouse handling would perform them. Each
// goes through the device's hand operations and has a check that finds what it acts
// on, so that scenario files naming a button or a key the circuit lacks are refused
// before they run.
#include <charconv>

#include "circuit/float_chars.h"
#include "circuit/hand_operated.h"
#include "session.h"

namespace ovelcli {
namespace {

using namespace ovel;

// The first device that answers to this operation.
HandOperated* FirstOffering(const Circuit& circuit, HandAction action) {
  for (const auto& c : circuit.components())
    if (HandOperated* h = HandOf(c.get()); h && h->Offers(action)) return h;
  return nullptr;
}

// The device with this label that answers to this operation; otherwise an error that
// lists the labels of the devices that do ("push button", "toggle switch").
HandOperated* Labelled(const Circuit& circuit, std::string_view label, HandAction action,
                       const char* what, std::string& error) {
  std::string labels;
  for (const auto& c : circuit.components())
    if (HandOperated* h = HandOf(c.get()); h && h->Offers(action)) {
      if (c->label == label) return h;
      labels += (labels.empty() ? "" : ", ") + c->label;
    }
  error = "no " + std::string(what) + " labelled '" + std::string(label) + "'" +
          (labels.empty() ? " (there is none)" : " (" + std::string(what) + "s: " + labels + ")");
  return nullptr;
}

// The keypad and its key for a legend 0-9 or A-F; null with an error otherwise.
HandOperated* Keypad(const Circuit& circuit, std::string_view legend, int& key,
                     std::string& error) {
  HandOperated* keypad = FirstOffering(circuit, HandAction::Key);
  if (!keypad) {
    error = "no keypad in the circuit";
    return nullptr;
  }
  key = keypad->KeyOf(legend);
  if (key >= 0) return keypad;
  error = "keypad legend must be 0-9 or A-F, got '" + std::string(legend) + "'";
  return nullptr;
}

// The potentiometer and the fraction to slide it to; null with an error otherwise.
HandOperated* Slider(const Circuit& circuit, std::string_view a, double& f, std::string& error) {
  auto [ptr, ec] = ovel::FromChars(a.data(), a.data() + a.size(), f);
  HandOperated* slider = FirstOffering(circuit, HandAction::Slide);
  if (!slider) {
    error = "no potentiometer in the circuit";
    return nullptr;
  }
  if (ec != std::errc() || ptr != a.data() + a.size() || !(f >= 0.0 && f <= 1.0)) {
    error = "slide needs a fraction from 0 to 1, got '" + std::string(a) + "'";
    return nullptr;
  }
  return slider;
}

ActionCheck LabelCheck(HandAction action, const char* what) {
  return [action, what](const Circuit& circuit, std::string_view a, std::string& e) {
    return Labelled(circuit, a, action, what, e) != nullptr;
  };
}

ActionHandler Button(bool press) {
  return [press](Session& s, std::string_view a, std::string& e) {
    HandOperated* b = Labelled(s.sim.circuit(), a, HandAction::Hold, "push button", e);
    if (b) b->Hold(press);
    return b != nullptr;
  };
}

ActionHandler Key(bool down) {
  return [down](Session& s, std::string_view a, std::string& e) {
    int key = -1;
    HandOperated* keypad = Keypad(s.sim.circuit(), a, key, e);
    if (keypad) keypad->HoldKey(key, down);
    return keypad != nullptr;
  };
}

}  // namespace

void AddCircuitActions() {
  RegisterAction("press", Button(true), LabelCheck(HandAction::Hold, "push button"));
  RegisterAction("release", Button(false), LabelCheck(HandAction::Hold, "push button"));
  RegisterAction(
      "toggle",
      [](Session& s, std::string_view a, std::string& e) {
        HandOperated* sw = Labelled(s.sim.circuit(), a, HandAction::Toggle, "toggle switch", e);
        if (sw) sw->Toggle();
        return sw != nullptr;
      },
      LabelCheck(HandAction::Toggle, "toggle switch"));
  const ActionCheck keyCheck = [](const Circuit& circuit, std::string_view a, std::string& e) {
    int key = -1;
    return Keypad(circuit, a, key, e) != nullptr;
  };
  RegisterAction("keydown", Key(true), keyCheck);
  RegisterAction("keyup", Key(false), keyCheck);
  RegisterAction(
      "slide",
      [](Session& s, std::string_view a, std::string& e) {
        double f = 0;
        HandOperated* slider = Slider(s.sim.circuit(), a, f, e);
        if (slider) slider->SlideToFraction(f);
        return slider != nullptr;
      },
      [](const Circuit& circuit, std::string_view a, std::string& e) {
        double f = 0;
        return Slider(circuit, a, f, e) != nullptr;
      });
}

}  // namespace ovelcli
