// Which run buttons are enabled in each run-control state.
#pragma once

namespace ovelapp {

enum class RunState { Idle, Running, Paused, Stopping };

struct RunButtonStates {
  bool run, pause, cont, stop;
  bool operator==(const RunButtonStates&) const = default;
};

RunButtonStates ButtonsFor(RunState state);

}  // namespace ovelapp
