/*
 * Checks what a net contains and what its readers return, mainly by comparing the circuit's cached
 * nets with an independent walk. OracleNet() gathers the pins joined by wires and closed contacts,
 * and OracleReadPin() turns their drivers into a level; the random test changes a circuit step by
 * step and compares both after every step, so that a cache left stale by any of those changes
 * shows up. The fixture tests then pin down single rules: defaults of undriven nets, low winning
 * over high, pulses, switches, keypad keys, duplicate wires and pin hit tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "circuit/input_devices.h"
#include "circuit/mcu.h"
#include "circuit_fixture.h"
#include "kinds/registry.h"

namespace ovel {
namespace {

using testing::CircuitTest;

// The reference: a plain depth-first walk straight from the circuit's wires and
// contacts, sharing nothing with the net cache.
std::set<const TSimuPortInfo*> OracleNet(Circuit& c, const TSimuPortInfo& start) {
  std::set<const TSimuPortInfo*> seen{&start};
  std::vector<const TSimuPortInfo*> todo{&start};
  while (!todo.empty()) {
    const TSimuPortInfo* p = todo.back();
    todo.pop_back();
    auto visit = [&](const TSimuPortInfo* q) {
      // A pin is pushed only when it is new to the set, so each is expanded once and the walk ends
      // even when wires form a loop.
      if (seen.insert(q).second) todo.push_back(q);
    };
    for (const Wire& w : c.wires()) {
      if (!w.src.valid() || !w.dst.valid()) continue;
      if (&w.src.port() == p) visit(&w.dst.port());
      if (&w.dst.port() == p) visit(&w.src.port());
    }
    // A closed toggle switch joins its two pins, and 1 - pinIndex is the other one. An open switch
    // adds nothing, so its pins stay in separate nets.
    if (auto* sw = dynamic_cast<const TSimuZhaDaoSwitch*>(p->owner); sw && sw->closed)
      visit(&p->owner->port(1 - p->pinIndex));
    if (auto* kp = dynamic_cast<const TSimuKeypad*>(p->owner)) {
      // Pins 0 to 3 are rows and 4 to 7 columns, while KeyDown() takes the column first. With key
      // (2, 1) down, pin 1 reaches pin 4 + 2 = 6, and pin 6 reaches pin 1 by the second test.
      for (int q = 0; q < 4; ++q) {
        if (p->pinIndex < 4 && kp->KeyDown(q, p->pinIndex)) visit(&kp->port(4 + q));
        if (p->pinIndex >= 4 && kp->KeyDown(p->pinIndex - 4, q)) visit(&kp->port(q));
      }
    }
  }
  return seen;
}

// Gives -1 when nothing drives the net, 0 if any driver is low and 1 if all are high. An analog
// driver counts as high from 0.5 up. Pulse outputs are not counted, so a net with only those on it
// also reads -1.
int OracleReadPin(Circuit& c, const TSimuPortInfo& port) {
  int drivers = 0;
  bool high = true;
  for (const TSimuPortInfo* p : OracleNet(c, port)) {
    if (p->kind == PortKind::ANALOG_OUT) {
      ++drivers;
      if (p->analog < 0.5) high = false;
    } else if (p->kind == PortKind::DIGITAL_OUT) {
      ++drivers;
      if (p->level < 1) high = false;
    }
  }
  return drivers == 0 ? -1 : high;
}

TEST(NetCache, EveryReadEqualsAFreshWalkOnRandomCircuits) {
  // The fixed seed makes a failure repeatable; the round and step printed by the assertion tell
  // where in the sequence it happened.
  std::mt19937 rng(12345);
  for (int round = 0; round < 30; ++round) {
    Simulator sim;
    Circuit& c = sim.circuit();
    // A random subset of the palette.
    for (const PaletteItem& p : Palette())
      if (rng() % 3 != 0) c.Place(p);
    // Needs a circuit with at least one component, since it takes a remainder by the size. That is
    // why the removal step below runs only with more than two components left.
    auto randomPin = [&]() -> PinRef {
      Component& comp = c.at(rng() % c.size());
      return {&comp, static_cast<int>(rng() % static_cast<unsigned>(comp.pinCount()))};
    };
    for (int step = 0; step < 200; ++step) {
      // Three of the eight outcomes add a wire, so circuits tend to grow nets worth comparing. A
      // refused duplicate just leaves the step without effect. The remaining outcomes remove
      // wires, flip switches, work keys, rarely remove a component, or tick.
      switch (rng() % 8) {
        case 0:
        case 1:
        case 2:
          c.Connect(randomPin(), randomPin());
          break;
        case 3:
          if (!c.wires().empty()) c.RemoveWire(rng() % c.wires().size());
          break;
        case 4:
          for (const auto& comp : c.components())
            if (auto* sw = dynamic_cast<TSimuZhaDaoSwitch*>(comp.get()); sw && rng() % 2)
              sw->Flip();
          break;
        case 5:
          for (const auto& comp : c.components())
            if (auto* kp = dynamic_cast<TSimuKeypad*>(comp.get())) {
              int col = static_cast<int>(rng() % 4), row = static_cast<int>(rng() % 4);
              // Works as a toggle on one random key per keypad, so several keys can be down at
              // once and join rows and columns into larger nets.
              kp->KeyDown(col, row) ? kp->ReleaseKey(col, row) : kp->PressKey(col, row);
            }
          break;
        case 6:
          if (rng() % 10 == 0 && c.size() > 2) c.Remove(&c.at(rng() % c.size()));
          break;
        default:
          sim.Tick(0.01, 0.01 * step);
          break;
      }
      // Compare a sample of reads against the oracle.
      for (int k = 0; k < 5; ++k) {
        PinRef pin = randomPin();
        std::vector<int> ids;
        c.nets().CollectNet(pin.port(), ids);
        std::set<const TSimuPortInfo*> got;
        // CollectNet() returns pin ids, which index circuit.pins(). They are turned back into
        // pointers here because the oracle knows nothing of ids.
        for (int id : ids) got.insert(c.pins()[static_cast<size_t>(id)]);
        ASSERT_EQ(got, OracleNet(c, pin.port())) << "round " << round << " step " << step;
        ASSERT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        ASSERT_EQ(c.nets().ReadPin(pin.port()), OracleReadPin(c, pin.port()));
      }
    }
  }
}

// Walks every pin twice over the same wiring, once with caching on and once with it off. The
// vectors are compared directly, so the order of the ids has to agree too. Caching is switched on
// again for each pin because the previous round left it off.
TEST(NetCache, UncachedWalkGivesTheSameNets) {
  Simulator sim;
  Circuit& c = sim.circuit();
  std::mt19937 rng(7);
  for (const PaletteItem& p : Palette()) c.Place(p);
  for (int i = 0; i < 300; ++i) {
    Component& a = c.at(rng() % c.size());
    Component& b = c.at(rng() % c.size());
    c.Connect({&a, static_cast<int>(rng() % static_cast<unsigned>(a.pinCount()))},
              {&b, static_cast<int>(rng() % static_cast<unsigned>(b.pinCount()))});
  }
  for (TSimuPortInfo* p : c.pins()) {
    c.nets().SetCaching(true);
    std::vector<int> cached, walked;
    c.nets().CollectNet(*p, cached);
    c.nets().SetCaching(false);
    c.nets().CollectNet(*p, walked);
    ASSERT_EQ(cached, walked);
  }
}

class NetReaders : public CircuitTest {};

// The same lack of a driver gives a different answer to each reader: an MCU pin reads 1, a plain
// pin read gives -1, the analog read gives 0.0 and classifying gives Open.
TEST_F(NetReaders, UndrivenNetsReadAsTheirDefaults) {
  auto& mcu = Place("单片机MCU");
  auto& gate = Place("非门1");
  auto& volt = Place("电压表");
  EXPECT_EQ(circuit().nets().ReadMcuPin(13), 1);
  EXPECT_EQ(Read(gate, 0), -1);
  EXPECT_EQ(circuit().nets().ReadMcuAnalog(13), 0.0);
  EXPECT_EQ(circuit().nets().ClassifyNet(volt.port(0)).kind, SignalKind::Open);
  (void)mcu;
}

TEST_F(NetReaders, WiredAndOfDigitalAndAnalogDrivers) {
  auto& vcc = Place("电源正VCC");
  auto& gnd = Place("电源负GND");
  auto& gate = Place("非门1");
  Wire(vcc, 0, gate, 0);
  EXPECT_EQ(Read(gate, 0), 1);
  // The VCC wire stays, so the net now has a high and a low driver, and the low one decides.
  Wire(gnd, 0, gate, 0);
  EXPECT_EQ(Read(gate, 0), 0);
}

TEST_F(NetReaders, PotentiometerThresholdAndAnalogRead) {
  Place("单片机MCU");
  auto& pot = Place<TSimuResistance>("可调电阻R");
  Wire(pot, 0, *circuit().mcu(), 13);
  struct Case {
    double position;
    // The digital level switches at exactly 0.5, so 0.5 reads 1 and 0.49 reads 0, while the analog
    // read returns the position itself. No tick is needed between moving the wiper and reading.
    int digital;
  } cases[] = {{0.5, 1}, {0.49, 0}, {1.0, 1}, {0.0, 0}};
  for (const Case& k : cases) {
    pot.SetPosition(k.position);
    EXPECT_EQ(circuit().nets().ReadMcuPin(13), k.digital) << k.position;
    EXPECT_DOUBLE_EQ(circuit().nets().ReadMcuAnalog(13), k.position);
  }
}

TEST_F(NetReaders, ClassifyPulseDrivers) {
  auto& mcu = Place("单片机MCU");
  auto& led = Place("发光二极管LED0");
  auto& volt = Place("电压表");
  Wire(mcu, 5, led, 0);
  Wire(mcu, 5, volt, 0);
  mcu.port(5).kind = PortKind::MOTOR_PWM_OUT;
  mcu.port(5).analog = 0.25;
  EXPECT_EQ(Read(led, 0), -1);  // a pulse is not a level
  NetSignal s = circuit().nets().ClassifyNet(volt.port(0));
  EXPECT_EQ(s.kind, SignalKind::MotorPulse);
  EXPECT_DOUBLE_EQ(s.value, 0.25);

  // Two servo pulses on one net conflict.
  Wire(mcu, 22, volt, 0);
  // Pin 5 changes from motor to servo pulses so that both drivers are of the same kind. Its analog
  // value is still 0.25, yet a conflicting net reports 0.0 and not one of the two values.
  mcu.port(5).kind = PortKind::SERVO_PWM_OUT;
  mcu.port(22).kind = PortKind::SERVO_PWM_OUT;
  s = circuit().nets().ClassifyNet(volt.port(0));
  EXPECT_EQ(s.kind, SignalKind::Conflict);
  EXPECT_EQ(s.value, 0.0);
}

TEST_F(NetReaders, ToggleSwitchJoinsNetsWhileClosed) {
  Place("单片机MCU");
  auto& gnd = Place("电源负GND");
  auto& k0 = Place<TSimuZhaDaoSwitch>("开关K0");
  Wire(gnd, 0, k0, 0);
  Wire(k0, 1, *circuit().mcu(), 13);
  // This 1 is the default of an undriven MCU pin, not a driver: the open switch keeps the ground
  // away. Closing it brings the 0 across, and opening it must split the nets again.
  EXPECT_EQ(circuit().nets().ReadMcuPin(13), 1);
  k0.Flip();
  EXPECT_EQ(circuit().nets().ReadMcuPin(13), 0);
  k0.Flip();
  EXPECT_EQ(circuit().nets().ReadMcuPin(13), 1);
}

TEST_F(NetReaders, KeypadKeyJoinsItsRowAndColumn) {
  auto& kp = Place<TSimuKeypad>("4×4键盘");
  auto& gnd = Place("电源负GND");
  Wire(gnd, 0, kp, 2);  // row line J2 low
  // Row 2 is pin 2 and column 2 is pin 4 + 2 = 6, so the ground on pin 2 appears on pin 6. The
  // other column pins stay undriven.
  kp.PressKey(2, 2);    // key "A"
  EXPECT_EQ(Read(kp, 6), 0);
  EXPECT_EQ(Read(kp, 4), -1);
  EXPECT_EQ(Read(kp, 5), -1);
  EXPECT_EQ(Read(kp, 7), -1);
  kp.ReleaseKey(2, 2);
  EXPECT_EQ(Read(kp, 6), -1);
  // Key "9" (column 2, row 1) joins J1 with J6.
  kp.PressKey(2, 1);
  std::vector<int> net;
  circuit().nets().CollectNet(kp.port(1), net);
  EXPECT_NE(std::find(net.begin(), net.end(), kp.port(6).id), net.end());
}

TEST_F(NetReaders, WireLoopsAndSeriesSwitches) {
  auto& a = Place("非门1");
  auto& b = Place("非门2");
  auto& c = Place("与门1");
  Wire(a, 0, b, 0);
  Wire(b, 0, c, 0);
  Wire(c, 0, a, 0);
  std::vector<int> net;
  // The three wires close a ring, and the count returned is still 3, one for each pin.
  EXPECT_EQ(circuit().nets().CollectNet(a.port(0), net), 3u);

  auto& vcc = Place("电源正VCC");
  auto& k1 = Place<TSimuZhaDaoSwitch>("开关K1");
  auto& k2 = Place<TSimuZhaDaoSwitch>("开关K2");
  auto& gnd = Place("电源负GND");
  auto& d = Place("或门1");
  Wire(gnd, 0, k1, 0);
  Wire(k1, 1, k2, 0);
  Wire(k2, 1, d, 0);
  // VCC goes to the gate's other input, which is a separate net. Pin 0 must read the ground
  // through both closed switches and be unaffected by it.
  Wire(vcc, 0, d, 1);
  k1.Flip();
  k2.Flip();
  EXPECT_EQ(Read(d, 0), 0);
  k1.Flip();
  // With one of the two switches in series open, the ground is cut off and the pin is undriven,
  // even though k2 is still closed.
  EXPECT_EQ(Read(d, 0), -1);
}

// Connect() returns an index, or -1 when the same two pins are already joined directly, in
// whichever order they are given. Removing b also takes its two wires, so of the three only the
// one between a's own pins is left.
TEST_F(NetReaders, WiringRefusesOnlyADirectDuplicate) {
  auto& a = Place("非门1");
  auto& b = Place("非门2");
  EXPECT_GE(circuit().Connect(Pin(a, 0), Pin(b, 0)), 0);
  EXPECT_EQ(circuit().Connect(Pin(b, 0), Pin(a, 0)), -1);
  EXPECT_EQ(circuit().Connect(Pin(a, 0), Pin(b, 0)), -1);
  EXPECT_GE(circuit().Connect(Pin(a, 0), Pin(b, 1)), 0);
  EXPECT_GE(circuit().Connect(Pin(a, 0), Pin(a, 1)), 0);  // same component is fine
  EXPECT_EQ(circuit().wires().size(), 3u);
  circuit().Remove(&b);
  EXPECT_EQ(circuit().wires().size(), 1u);
}

TEST_F(NetReaders, PinHitTestPrefersLaterComponentsAndLowerPins) {
  auto& a = Place("非门1");
  auto& b = Place("非门2");
  // Both gates sit at (0, 0): the input pin of the later one wins.
  PinRef hit = circuit().FindPinAt({8 + 3, 43 - 3});
  EXPECT_EQ(hit.comp, &b);
  EXPECT_EQ(hit.pin, 0);
  EXPECT_FALSE(circuit().FindPinAt({8 + 4, 43}).valid());
  // With b moved away, the same point falls through to a, which shows that b had merely covered
  // it.
  b.x = 500;
  hit = circuit().FindPinAt({8, 43});
  EXPECT_EQ(hit.comp, &a);
  // Keypad pins 19 apart: a point between two picks by the square only.
  auto& kp = Place("4×4键盘");
  kp.x = 1000;
  EXPECT_EQ(circuit().FindPinAt({1000 + 64 + 3, 171}).pin, 0);
  // Pin 0 lies at x 64 within the keypad. A point 9 further is nearly halfway to the next pin,
  // outside the reach of both, so the nearest pin is not picked.
  EXPECT_FALSE(circuit().FindPinAt({1000 + 64 + 9, 171}).valid());
}

}  // namespace
}  // namespace ovel
