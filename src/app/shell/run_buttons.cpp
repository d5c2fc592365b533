/*
 * Maps a run state to enabled flags in the order run, pause, cont, stop; a value outside the
 * enumeration gets the Idle set.
 */
#include "shell/run_buttons.h"

namespace ovelapp {

RunButtonStates ButtonsFor(RunState state) {
  switch (state) {
    case RunState::Idle:
      return {true, false, false, false};
    case RunState::Running:
      return {false, true, false, true};
    case RunState::Paused:
      return {false, false, true, false};
    case RunState::Stopping:
      return {false, false, false, false};
  }
  return {true, false, false, false};
}

}  // namespace ovelapp
