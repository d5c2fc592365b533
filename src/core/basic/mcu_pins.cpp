/*
 * Gives program statements access to the pins of the microcontroller. Reads that turn a pin into
 * an input change its kind directly, while outputs, directions and levels go to the pending ports.
 */
#include "basic/mcu_pins.h"

namespace ovel {

// Null also covers pin -1, which PortPin returns for a bit without a pin, so writes to such a bit
// are dropped.
TSimuPortInfo* McuPins::Port(int pin) const {
  if (!mcu_ || pin < 0 || pin >= mcu_->pinCount()) return nullptr;
  return &mcu_->port(pin);
}

int McuPins::ReadInput(int pin) {
  if (TSimuPortInfo* p = Port(pin)) p->kind = PortKind::DIGITAL_IN;
  return ReadNet(pin);
}

int McuPins::ReadNet(int pin) {
  return mcu_ ? nets_.ReadMcuPin(pin) : 1;
}

double McuPins::ReadAnalogInput(int pin) {
  TSimuPortInfo* p = Port(pin);
  if (!p) return 0.0;
  p->kind = PortKind::ANALOG_IN;
  return nets_.ReadMcuAnalog(pin);
}

int McuPins::Latch(int pin) const {
  const TSimuPortInfo* p = Port(pin);
  // Uses the current level, not nextLevel, so a write still waiting for the commit does not show.
  return p && p->level != 0 ? 1 : 0;
}

void McuPins::Digital(int pin, int level) {
  if (TSimuPortInfo* p = Port(pin)) QueuePort(pending_, *p, PortKind::DIGITAL_OUT, level);
}

void McuPins::Direction(int pin, bool output) {
  // Passing nextLevel rather than level keeps a level queued earlier in the same tick; Level does
  // the same with nextKind.
  if (TSimuPortInfo* p = Port(pin))
    QueuePort(pending_, *p, output ? PortKind::DIGITAL_OUT : PortKind::DIGITAL_IN, p->nextLevel);
}

void McuPins::Level(int pin, int level) {
  if (TSimuPortInfo* p = Port(pin)) QueuePort(pending_, *p, p->nextKind, level);
}

void McuPins::Motor(int pin, double magnitude) {
  if (TSimuPortInfo* p = Port(pin))
    QueuePortAnalog(pending_, *p, PortKind::MOTOR_PWM_OUT, magnitude);
}

void McuPins::Servo(int pin, double value) {
  if (TSimuPortInfo* p = Port(pin)) QueuePortAnalog(pending_, *p, PortKind::SERVO_PWM_OUT, value);
}

}  // namespace ovel
