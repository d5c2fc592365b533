/*
 * Fills an empty circuit with parts and wires for the benchmarks and state runs. Each builder
 * places its components first and then joins pins by index, so the pin numbers here must match the
 * pin order of each kind. The builders only wire and set port records; nothing is ticked here.
 */
#include "sample_circuits.h"
#include "kinds/registry.h"

#include <vector>

namespace ovel::bench {
namespace {

// The item number must be one the palette holds and the circuit can place, because both results
// are dereferenced as they come.
Component& PlaceItem(Circuit& c, int item) {
  return *c.Place(*PaletteByItem(item));
}

}  // namespace

void BuildEveryItemCircuit(Circuit& c) {
  for (const PaletteItem& p : Palette()) c.Place(p);
  // Taken after the placing loop, since it is that loop that puts the MCU in the circuit.
  Component& mcu = *c.mcu();
  // The program's side of the MCU: outputs at levels, a servo pulse and a motor pulse.
  for (int i = 0; i < mcu.pinCount(); ++i) {
    TSimuPortInfo& p = mcu.port(i);
    p.kind = PortKind::DIGITAL_OUT;
    // Pins 0, 3, 6 and so on are low and the other two of each three high.
    p.level = i % 3 == 0 ? 0 : 1;
  }
  mcu.port(22).kind = PortKind::SERVO_PWM_OUT;
  mcu.port(22).analog = 0.3;
  mcu.port(10).kind = PortKind::MOTOR_PWM_OUT;
  mcu.port(10).analog = 0.7;

  // Drivers to choose from: MCU pins, supplies, gate and flip-flop outputs.
  std::vector<PinRef> drivers;
  // MCU pins go in whatever their kind, so the list is never empty when its size is used as a
  // divisor below.
  for (int i = 0; i < mcu.pinCount(); ++i) drivers.push_back({&mcu, i});
  for (const auto& comp : c.components()) {
    if (comp.get() == &mcu) continue;
    for (int i = 0; i < comp->pinCount(); ++i)
      if (comp->port(i).kind == PortKind::DIGITAL_OUT || comp->port(i).kind == PortKind::ANALOG_OUT)
        drivers.push_back({comp.get(), i});
  }
  size_t next = 0;
  for (const auto& comp : c.components()) {
    if (comp.get() == &mcu) continue;
    for (int i = 0; i < comp->pinCount(); ++i) {
      PortKind k = comp->port(i).kind;
      if (k == PortKind::DIGITAL_OUT || k == PortKind::ANALOG_OUT) continue;
      // The count carries on from one component to the next, spreading inputs over the drivers;
      // with 50 drivers, the 51st input gets MCU pin 0 again.
      c.Connect({comp.get(), i}, drivers[next++ % drivers.size()]);
    }
  }
}

void BuildTinyCircuit(Circuit& c) {
  Component& gate = PlaceItem(c, 27);
  c.Connect({&gate, 1}, {&gate, 0});
}

void BuildScannedMatrixCircuit(Circuit& c) {
  Component& matrix = PlaceItem(c, 45);
  Component& exp = PlaceItem(c, 46);
  Component& clock = PlaceItem(c, 27);  // NOT1 on itself: a clock toggling every tick
  Component& jk1 = PlaceItem(c, 42);
  Component& jk2 = PlaceItem(c, 43);
  Component& d1 = PlaceItem(c, 40);
  Component& nand = PlaceItem(c, 36);
  Component& nor = PlaceItem(c, 38);
  Component& vcc = PlaceItem(c, 12);
  c.Connect({&clock, 1}, {&clock, 0});
  c.Connect({&clock, 1}, {&exp, 11});  // CP
  c.Connect({&clock, 1}, {&jk1, 2});   // ripple counter
  c.Connect({&jk1, 5}, {&jk2, 2});
  c.Connect({&jk2, 5}, {&d1, 2});
  c.Connect({&d1, 5}, {&d1, 1});    // D flip-flop as a divider
  c.Connect({&jk1, 5}, {&exp, 8});  // A0
  c.Connect({&jk2, 5}, {&exp, 9});  // A1
  c.Connect({&d1, 4}, {&exp, 10});  // A2
  c.Connect({&jk1, 5}, {&nand, 0});
  c.Connect({&jk2, 6}, {&nand, 1});
  c.Connect({&jk1, 6}, {&nor, 0});
  c.Connect({&d1, 4}, {&nor, 1});
  for (int b = 0; b < 8; ++b) {
    static const int kSources[] = {0, 1, 2, 3};
    PinRef src = kSources[b % 4] == 0   ? PinRef{&nand, 2}
                 : kSources[b % 4] == 1 ? PinRef{&nor, 2}
                 : kSources[b % 4] == 2 ? PinRef{&jk1, 5}
                                        : PinRef{&vcc, 0};
    c.Connect(src, {&exp, b});
  }
  // Expander outputs 0-31 drive the rows, 32-63 the columns.
  for (int n = 0; n < 32; ++n) {
    // Output 0 is expander pin 12, so rows take pins 12 to 43 and columns 44 to 75.
    c.Connect({&exp, 12 + n}, {&matrix, n});
    c.Connect({&exp, 12 + 32 + n}, {&matrix, 32 + n});
  }
}

}  // namespace ovel::bench
