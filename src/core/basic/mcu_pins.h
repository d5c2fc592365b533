// The microcontroller's pins as the program sees them: reads through the nets
// (input reads switch the pin to an input at once), writes queued for the commit
// at the end of the tick.
#pragma once

#include "circuit/catalogue.h"
#include "circuit/component.h"
#include "circuit/nets.h"
#include "circuit/port.h"

namespace ovel {

// Port numbers of the channel table.
inline constexpr int kPortB = 0, kPortC = 1, kPortD = 2;

// The port a statement names by its letter, -1 for any other letter.
inline int PortOf(char letter) {
  return letter == 'B' ? kPortB : letter == 'C' ? kPortC : letter == 'D' ? kPortD : -1;
}

// MCU pin index of a port bit, -1 where the bit has no pin (PC7).
inline int PortPin(int port, int bit) {
  return kMcuChannels[static_cast<size_t>(McuChannelEntry(port, bit))];
}
// Calls visit(bit, pin) for each bit 0..7 of the port that has a pin (PC7 has none).
template <typename Visit>
void ForEachPortPin(int port, Visit&& visit) {
  for (int bit = 0; bit < 8; ++bit)
    if (const int pin = PortPin(port, bit); pin >= 0) visit(bit, pin);
}
// MCU pin index of input channel 0..6 (PC0-PC5, PC6).
inline int ChannelPin(int channel) {
  return kMcuChannels[static_cast<size_t>(channel)];
}

class McuPins {
 public:
  // `mcu` may be null (nothing is read or written then; reads give an undriven pin).
  McuPins(Component* mcu, Nets& nets, PendingPorts& pending)
      : mcu_(mcu), nets_(nets), pending_(pending) {}

  // Makes the pin an input at once, then reads its net: 1 or 0, undriven reads 1.
  int ReadInput(int pin);
  // Reads the net without touching the pin's kind.
  int ReadNet(int pin);
  // Makes the pin an analog input at once, then reads its net's value 0..1.
  double ReadAnalogInput(int pin);
  // The output latch: 1 when the pin's current level is non-zero.
  int Latch(int pin) const;

  // Digital output: kind DIGITAL_OUT and level.
  void Digital(int pin, int level);
  // Data direction: only the kind; the pending level stays.
  void Direction(int pin, bool output);
  // Port register: only the level; the pending kind stays whatever it is.
  void Level(int pin, int level);
  void Motor(int pin, double magnitude);
  void Servo(int pin, double value);

  PendingPorts& pending() { return pending_; }

 private:
  TSimuPortInfo* Port(int pin) const;

  Component* mcu_;
  Nets& nets_;
  PendingPorts& pending_;
};

}  // namespace ovel
