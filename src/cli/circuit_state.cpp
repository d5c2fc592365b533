// The circuit part of the JSON state: every component with its pins and device state.
#include "session.h"

namespace ovelcli {

void AddCircuitState() {
  RegisterStateSection([](Session& s, nlohmann::json& j) {
    j["tick"] = s.tick;
    nlohmann::json comps = nlohmann::json::array();
    const ovel::Circuit& circuit = s.sim.circuit();
    for (size_t k = 0; k < circuit.size(); ++k) {
      const ovel::Component& c = circuit.at(k);
      nlohmann::json pins = nlohmann::json::array();
      const std::vector<ovel::PinSpec>& specs = c.kindSpec().pins();
      size_t pin = 0;
      for (const ovel::TSimuPortInfo& p : c.ports()) {
        nlohmann::json entry{
            {"kind", static_cast<int>(p.kind)}, {"level", p.level}, {"analog", p.analog}};
        // The pin's name as the catalogue gives it (PB0, IN1, ...), for readers of the state.
        if (pin < specs.size()) entry["name"] = specs[pin].name;
        ++pin;
        pins.push_back(std::move(entry));
      }
      nlohmann::json state;
      c.DumpState(state);
      comps.push_back({{"index", k},
                       {"type", c.kindSpec().fileType},
                       {"class", c.className()},
                       {"label", c.label},
                       {"x", c.x},
                       {"y", c.y},
                       {"pins", pins},
                       {"state", state}});
    }
    j["components"] = comps;
  });
}

}  // namespace ovelcli
