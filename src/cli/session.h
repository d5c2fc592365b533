// One headless run: the simulator, its clock and what the run printed.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "sim/simulator.h"

namespace ovelcli {

struct Session {
  ovel::Simulator sim;
  double dt = 0.01;    // deltaTime of every tick
  double now = 0.0;    // the tick source's running time
  uint64_t tick = 0;   // the next tick to simulate
};

// An action applied just before a tick: `name:arg` on the command line.
using ActionHandler = std::function<bool(Session&, std::string_view arg, std::string& error)>;
void RegisterAction(std::string name, ActionHandler handler);
bool ApplyAction(Session& s, std::string_view action, std::string& error);

// A part of the JSON state written after the run.
using StateSection = std::function<void(Session&, nlohmann::json&)>;
void RegisterStateSection(StateSection section);
nlohmann::json StateJson(Session& s);

// Registers at static initialisation; each action file holds one of these per action.
struct ActionRegistrar {
  ActionRegistrar(std::string name, ActionHandler handler) {
    RegisterAction(std::move(name), std::move(handler));
  }
};
struct StateRegistrar {
  explicit StateRegistrar(StateSection section) { RegisterStateSection(std::move(section)); }
};

}  // namespace ovelcli
