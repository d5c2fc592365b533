// Where a component's pin is on the canvas, for pages that embed the simulator and for tests
// that wire with real pointer events: the square around the pin's point in which a press
// finds the pin.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "circuit/component.h"
#include "web_session.h"

namespace {

// How far from its point a pin is still hit (the circuit's pin test).
constexpr int kPinReach = 3;

std::string& PinReply() {
  static std::string reply;
  return reply;
}

// The pin by its name in the kind's catalogue (PB0, D, ...) or, failing that, by its index.
int PinIndex(const ovel::Component& c, const std::string& pin) {
  const auto& pins = c.kindSpec().pins();
  for (size_t i = 0; i < pins.size(); ++i)
    if (pins[i].name == pin) return static_cast<int>(i);
  if (pin.empty() || pin.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int index = std::stoi(pin);
  return index < c.pinCount() ? index : -1;
}

}  // namespace

extern "C" {

// The pin `pin` (a name or an index) of the component at `index` in the circuit's list: its
// square {"x", "y", "width", "height"} in canvas units, centred on its point; null when
// there is no such pin.
EMSCRIPTEN_KEEPALIVE const char* ovel_pin_rect(int index, const char* pin) {
  std::string& reply = PinReply();
  reply = "null";
  const ovelcli::Session* s = ovelweb::CurrentSession();
  if (s && index >= 0 && static_cast<size_t>(index) < s->sim.circuit().size()) {
    const ovel::Component& c = s->sim.circuit().at(static_cast<size_t>(index));
    const int i = PinIndex(c, pin ? pin : "");
    if (i >= 0) {
      const ovel::Point p = ovel::PinPoint(c, i);
      reply = nlohmann::json{{"x", p.x - kPinReach},
                             {"y", p.y - kPinReach},
                             {"width", 2 * kPinReach},
                             {"height", 2 * kPinReach}}
                  .dump();
    }
  }
  return reply.c_str();
}

}  // extern "C"
