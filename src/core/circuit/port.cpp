/*
 * Names port kinds and makes the values queued during a tick current.
 */
#include "circuit/port.h"

namespace ovel {

const char* PortKindName(PortKind kind) {
  static constexpr const char* kNames[kPortKindCount] = {
      "ANALOG_IN",    "ANALOG_OUT",    "DIGITAL_IN",   "DIGITAL_OUT",
      "DIGITAL_BID",  "SWITCH_CONN",   "SERVO_PWM_IN", "SERVO_PWM_OUT",
      "MOTOR_PWM_IN", "MOTOR_PWM_OUT", "SCOPE_IN"};
  auto i = static_cast<unsigned>(kind);
  return i < kPortKindCount ? kNames[i] : "?";
}

// A port queued twice takes its last values. The list is left filled; Clear empties it.
void PendingPorts::Commit() {
  for (TSimuPortInfo* p : list_) {
    p->kind = p->nextKind;
    p->level = p->nextLevel;
    p->analog = p->nextAnalog;
  }
}

}  // namespace ovel
