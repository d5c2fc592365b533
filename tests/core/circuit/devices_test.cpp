/*
 * Places simulated parts by caption, wires them pin to pin and checks what they do when operated
 * by hand or ticked. Two kinds of timing run through the tests: a button, switch, key or slider
 * changes what a net reads at once, while the output of a gate, flip-flop or DAC is committed at
 * the end of a tick and so reaches the next part one tick later. Edge-triggered parts therefore
 * need a tick with the clock at its old level before the tick that shows the new one. What an open
 * pin means depends on the part: gates take it as high, an LED stays dark and a motor does not
 * turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "circuit/displays.h"
#include "circuit/input_devices.h"
#include "circuit/logic.h"
#include "circuit/output_devices.h"
#include "circuit_fixture.h"

namespace ovel {
namespace {

class Devices : public testing::CircuitTest {
 protected:
  // Searches by the wire's dst end, so the pin must have been the second one given to Wire(). Only
  // the first match goes, and the function returns at once because w refers to the circuit's own
  // wire list, which the removal changes under the loop. If nothing matches, the test is marked as
  // failed, but the caller carries on.
  void RemoveWireTo(Component& c, int pin) {
    const auto& w = circuit().wires();
    for (size_t i = 0; i < w.size(); ++i)
      if (w[i].dst == PinRef{&c, pin}) return circuit().RemoveWire(i);
    FAIL() << "no wire to pin " << pin;
  }
};

TEST_F(Devices, PushButtonsDriveTheirPinDirectly) {
  Place("单片机MCU");
  auto& s1 = Place<TSimuAnNiuSwitch>("常开按钮S1");
  auto& s2 = Place<TSimuAnNiuSwitch>("常闭按钮S2");
  // Nothing else is on these two nets, so a reading of 1 comes from a released S1 or a pressed S2,
  // and 0 from the opposite state.
  Wire(s1, 0, *circuit().mcu(), 13);
  Wire(s2, 0, *circuit().mcu(), 14);
  auto read = [&](int pin) { return circuit().nets().ReadMcuPin(pin); };
  EXPECT_EQ(read(13), 1);
  EXPECT_EQ(read(14), 0);
  s1.Press();
  s2.Press();
  EXPECT_EQ(read(13), 0);  // seen at once, without a tick
  EXPECT_EQ(read(14), 1);
  s1.Press();  // already pressed: nothing
  EXPECT_EQ(s1.contactClosed, 1);
  s1.Release();
  s2.Release();
  EXPECT_EQ(read(13), 1);
  EXPECT_EQ(read(14), 0);
  // A low driver on the net wins whatever the button does.
  auto& gnd = Place("电源负GND");
  // S1 is released here and gave 1 on pin 13 just before, so the 0 that follows can come only from
  // the ground wire.
  Wire(gnd, 0, s1, 0);
  EXPECT_EQ(read(13), 0);
}

// The runner's named hand operations: each input device answers to its own one and
// does what the canvas's pointer would.
TEST_F(Devices, NamedHandOperations) {
  auto& s1 = Place<TSimuAnNiuSwitch>("常开按钮S1");
  auto& k0 = Place<TSimuZhaDaoSwitch>("开关K0");
  auto& kp = Place<TSimuKeypad>("4×4键盘");
  auto& pot = Place<TSimuResistance>("可调电阻R");
  auto& gnd = Place("电源负GND");
  const std::pair<Component*, HandAction> offers[] = {{&s1, HandAction::Hold},
                                                      {&k0, HandAction::Toggle},
                                                      {&kp, HandAction::Key},
                                                      {&pot, HandAction::Slide}};
  // Runs all sixteen pairs of device and action: exactly one action per device may be offered, so
  // a device that accepts a foreign operation fails here as well as one that refuses its own.
  for (const auto& [c, own] : offers)
    for (HandAction a : {HandAction::Hold, HandAction::Toggle, HandAction::Key, HandAction::Slide})
      EXPECT_EQ(HandOf(c)->Offers(a), a == own) << c->className();
  // A part without a hand interface gives a null pointer, so callers have to test the result of
  // HandOf() before using it.
  EXPECT_EQ(HandOf(&gnd), nullptr);

  HandOf(&s1)->Hold(true);
  EXPECT_EQ(s1.contactClosed, 1);
  HandOf(&s1)->Hold(false);
  EXPECT_EQ(s1.contactClosed, 0);
  HandOf(&k0)->Toggle();
  EXPECT_EQ(k0.closed, 1);

  const std::pair<const char*, int> legends[] = {{"0", 0},  {"9", 9},   {"A", 10}, {"f", 15},
                                                 {"G", -1}, {"10", -1}, {"", -1}};
  // Legends are single hexadecimal digits in either case: "f" gives 15. "G", the two-character
  // "10" and the empty legend all give -1.
  for (const auto& [legend, key] : legends) EXPECT_EQ(HandOf(&kp)->KeyOf(legend), key) << legend;
  HandOf(&kp)->HoldKey(9, true);  // legend 9: column 2, row 1
  EXPECT_TRUE(kp.KeyDown(2, 1));
  // ContactMade() takes pin numbers, not key coordinates. Row 1 is pin 1 and column 2 is pin 4 + 2
  // = 6, so holding legend 9 joins pins 1 and 6.
  EXPECT_TRUE(kp.ContactMade(1, 6));
  HandOf(&kp)->HoldKey(9, false);
  EXPECT_FALSE(kp.KeyDown(2, 1));
  HandOf(&kp)->HoldKey(16, true);  // no such key: nothing
  // Counts over the whole key array, so it shows both that key 9 was let go and that the
  // out-of-range 16 did not press some other key.
  EXPECT_EQ(std::count(kp.keys.begin(), kp.keys.end(), 1), 0);

  HandOf(&pot)->SlideToFraction(0.25);
  EXPECT_DOUBLE_EQ(pot.position, 0.25);
  // The port carries the new fraction without a tick, so a net read straight after the slide
  // already sees it.
  EXPECT_DOUBLE_EQ(pot.port(0).analog, 0.25);
}

TEST_F(Devices, MicrophoneAlwaysPullsLow) {
  Place("单片机MCU");
  auto& mic = Place("麦克风");
  Wire(mic, 0, *circuit().mcu(), 0);
  EXPECT_EQ(circuit().nets().ReadMcuPin(0), 0);
}

// One row of the LED table: which supplies are wired to the LED's pin and the lit value expected
// after a tick. Both flags may be set, which puts two drivers on the net.
struct LedCase {
  const char* caption;
  bool vcc, gnd;
  uint8_t lit;
};

// LED0 lights on a low level and LED3 on a high one, and both stay dark on an open pin. With VCC
// and GND together the low driver wins, so LED0 is lit in that row.
TEST_F(Devices, LedsLightByTheirLevel) {
  const LedCase cases[] = {
      {"发光二极管LED0", false, true, 1},  {"发光二极管LED0", true, false, 0},
      {"发光二极管LED0", false, false, 0}, {"发光二极管LED0", true, true, 1},
      {"发光二极管LED3", true, false, 1},  {"发光二极管LED3", false, false, 0},
      {"发光二极管LED3", false, true, 0},
  };
  for (const LedCase& c : cases) {
    // Each case starts from an empty circuit, otherwise the supplies of the previous row would
    // still be there. References to earlier components must not be used after this call.
    circuit().RemoveAllComponents();
    auto& led = Place(c.caption);
    if (c.vcc) Wire(Place("电源正VCC"), 0, led, 0);
    if (c.gnd) Wire(Place("电源负GND"), 0, led, 0);
    Tick();
    nlohmann::json s;
    led.DumpState(s);
    EXPECT_EQ(s["lit"], c.lit) << c.caption << " vcc " << c.vcc << " gnd " << c.gnd;
  }
}

TEST_F(Devices, MotorTurnsByLevelsAndPulses) {
  auto& mcu = Place("单片机MCU");
  auto& motor = Place<TSimuMotor>("电机MOTOR1");
  Wire(mcu, 5, motor, 0);   // PD4 -> A
  Wire(mcu, 10, motor, 1);  // PD5 -> B
  sim.motorRate = 100.0;
  // Writes the current port fields directly instead of queueing them, so the very next tick sees
  // the new levels. Pin 5 feeds motor input A and pin 10 feeds B; pulse matters only when B's kind
  // is a PWM output.
  auto drive = [&](PortKind ka, int la, PortKind kb, int lb, double pulse = 0.0) {
    mcu.port(5).kind = ka;
    mcu.port(5).level = la;
    mcu.port(10).kind = kb;
    mcu.port(10).level = lb;
    mcu.port(10).analog = pulse;
  };
  drive(PortKind::DIGITAL_OUT, 0, PortKind::DIGITAL_OUT, 1);  // forward
  Tick(10);
  // A tick is 0.01 s and the rate is 100 per second, so full speed adds 1 per tick: 10 ticks
  // forward reach 10, and the 5 reverse ticks below bring it back to 5.
  EXPECT_NEAR(motor.angle, 10.0, 1e-3);  // K * dt * 10 ticks
  EXPECT_EQ(motor.direction, 1);
  drive(PortKind::DIGITAL_OUT, 1, PortKind::DIGITAL_OUT, 0);  // reverse
  Tick(5);
  EXPECT_NEAR(motor.angle, 5.0, 1e-3);
  EXPECT_EQ(motor.direction, 0);
  drive(PortKind::DIGITAL_OUT, 0, PortKind::DIGITAL_OUT, 0);  // stopped keeps its angle
  Tick(5);
  EXPECT_NEAR(motor.angle, 5.0, 1e-3);
  // Stopping freezes the angle but does not zero the speed field, which still holds the last
  // full-speed value. Code that wants to know whether the motor turns cannot rely on speed alone.
  EXPECT_EQ(motor.speed, 1.0f);
  drive(PortKind::DIGITAL_OUT, 0, PortKind::MOTOR_PWM_OUT, 0, 128 / 255.0);  // half speed
  Tick(10);
  // The duty scales the step: 128 / 255 is about 0.502, so ten ticks add about 5.02 to the 5
  // already there. The forward direction comes from A being low while B carries the pulse.
  EXPECT_NEAR(motor.angle, 5.0 + 10 * 0.01 * 100 * 128 / 255.0, 1e-3);
  EXPECT_EQ(motor.direction, 1);
  drive(PortKind::DIGITAL_OUT, 1, PortKind::MOTOR_PWM_OUT, 0, 1.0);  // A high: nothing
  const float before = motor.angle;
  Tick(3);
  EXPECT_EQ(motor.angle, before);
}

// Input A is low and B is open. A gate would take the open pin as high, which here would mean
// forward, but the motor needs both inputs driven.
TEST_F(Devices, MotorWithAnOpenPinNeverTurns) {
  auto& gnd = Place("电源负GND");
  auto& motor = Place<TSimuMotor>("电机MOTOR2");
  Wire(gnd, 0, motor, 0);
  Tick(5);
  EXPECT_EQ(motor.angle, 0.0f);
}

TEST_F(Devices, ServoFollowsOneServoDriver) {
  auto& mcu = Place("单片机MCU");
  auto& servo = Place<TSimuServo>("舵机");
  Wire(mcu, 22, servo, 0);
  mcu.port(22).kind = PortKind::SERVO_PWM_OUT;
  // The analog value of a servo port is the command divided by 18. Command 9 stands at 0 degrees
  // and command 18 at 90.
  mcu.port(22).analog = 9 / 18.0;
  // Cleared by hand so that the check after the tick sees only what that tick sets.
  servo.needsRepaint = false;
  Tick();
  EXPECT_EQ(servo.angle, 0.0f);
  EXPECT_FALSE(servo.needsRepaint);  // command 9 is where it already stands
  mcu.port(22).analog = 18 / 18.0;
  Tick();
  EXPECT_EQ(servo.angle, 90.0f);
  EXPECT_TRUE(servo.needsRepaint);
  Wire(mcu, 23, servo, 0);  // a second servo driver: it holds
  mcu.port(23).kind = PortKind::SERVO_PWM_OUT;
  // The first driver's command changes together with the arrival of the second. If the servo still
  // followed pin 22 it would leave 90, so the unchanged angle proves that it holds.
  mcu.port(22).analog = 0.0;
  Tick();
  EXPECT_EQ(servo.angle, 90.0f);
}

TEST_F(Devices, BarDacAndVoltmeter) {
  auto& gnd = Place("电源负GND");
  auto& bar = Place<TSimuBitDisp>("8位发光二极管");
  // Grounded bar pins light, and the first character of the dump is pin 0: four grounds give
  // "11110000", the open pins staying dark.
  for (int i = 0; i < 4; ++i) Wire(gnd, 0, bar, i);
  auto& dac = Place("DAC数模转换器");
  // Open DAC inputs count as high. Grounding pin 0 takes away 1 and pin 7 takes away 128, which
  // leaves 255 - 129 = 126, or about 0.494 of full scale on pin 8.
  Wire(gnd, 0, dac, 0);
  Wire(gnd, 0, dac, 7);
  auto& volt = Place<TSimuVoMeter>("电压表");
  Tick();
  nlohmann::json s;
  bar.DumpState(s);
  EXPECT_EQ(s["leds"], "11110000");
  EXPECT_EQ(volt.reading, "0.00000");
  Tick();  // the DAC output is committed at the end of the tick
  EXPECT_DOUBLE_EQ(dac.port(8).analog, (255 - 1 - 128) / 255.0);

  auto& pot = Place<TSimuResistance>("可调电阻R");
  Wire(pot, 0, volt, 0);
  pot.SetPosition(0.5);
  Tick();
  // Full scale is 5 volts, so a wiper at 0.5 reads 2.50000. An unwired meter showed 0.00000 above.
  EXPECT_EQ(volt.reading, "2.50000");
  auto& vcc = Place("电源正VCC");
  Wire(vcc, 0, volt, 0);  // VCC and the wiper: the wiper's value is the smaller
  Tick();
  EXPECT_EQ(volt.reading, "2.50000");
  pot.SetPosition(1.0);
  Tick();
  EXPECT_EQ(volt.reading, "5.00000");
}

// Pins 0 to 7 are the segments and pins 8 and 9 select digits 1 and 2 when low. A digit copies the
// segments while it is selected and keeps them afterwards, as a scanned display needs.
TEST_F(Devices, TwoDigitDisplayKeepsWhatItSawWhileSelected) {
  auto& gnd = Place("电源负GND");
  auto& vcc = Place("电源正VCC");
  auto& disp = Place<TSimuSegDispTwo>("2位数码管");
  auto& sel = Place<TSimuZhaDaoSwitch>("开关K0");
  Wire(gnd, 0, disp, 8);  // digit 1 selected
  for (int s = 0; s < 3; ++s) Wire(vcc, 0, disp, s);
  Tick();
  nlohmann::json st;
  disp.DumpState(st);
  EXPECT_EQ(st["segments"][0], "11100000");
  EXPECT_EQ(st["segments"][1], "00000000");
  // Move the select to digit 2 through a switch and change the segments.
  RemoveWireTo(disp, 8);
  Wire(gnd, 0, sel, 0);
  Wire(sel, 1, disp, 9);
  sel.Flip();
  RemoveWireTo(disp, 0);  // A no longer on VCC: open, so dark
  Tick();
  disp.DumpState(st);
  // Digit 1 still shows segment A although its wire is gone, because it was no longer selected
  // when the tick ran. Digit 2 took the new picture, with only B and C on VCC.
  EXPECT_EQ(st["segments"][0], "11100000");
  EXPECT_EQ(st["segments"][1], "01100000");
}

TEST_F(Devices, DotMatrixRowTakesTheColumns) {
  auto& gnd = Place("电源负GND");
  auto& vcc = Place("电源正VCC");
  auto& m = Place<TSimuDotMat1616>("LED点阵16x16");
  // Pins 0 to 15 are rows, active low, and pins 16 to 31 are columns. Row 3 is selected here, and
  // pins 16 and 31 light columns 0 and 15 of it.
  Wire(gnd, 0, m, 3);
  Wire(vcc, 0, m, 16);
  Wire(vcc, 0, m, 31);
  // Set by hand in a row that is not selected, to show that a tick rewrites selected rows and
  // leaves the others as they were.
  m.pixels[5][5] = 1;
  Tick();
  EXPECT_EQ(m.pixels[3][0], 1);
  EXPECT_EQ(m.pixels[3][15], 1);
  EXPECT_EQ(m.pixels[3][7], 0);
  EXPECT_EQ(m.pixels[5][5], 1);  // other rows unchanged
  m.needsRepaint = false;
  Tick();
  EXPECT_FALSE(m.needsRepaint);  // a steady picture costs no repaint
}

// Pins 0 to 7 are data, pin 10 is A2, pin 11 is CP and outputs start at pin 12. Eight outputs form
// a group, so group 3 covers latch bits 24 to 31, on pins 36 to 43.
TEST_F(Devices, ExpanderLatchesOnTheRisingEdge) {
  auto& gnd = Place("电源负GND");
  auto& exp = Place<TSimuOutExpander>("输出扩展器");
  auto& clk = Place<TSimuZhaDaoSwitch>("开关K0");
  Wire(gnd, 0, exp, 10);                                // A2 low, A1 A0 open (high): group 3
  for (int b = 1; b < 8; b += 2) Wire(gnd, 0, exp, b);  // D = 1 0 1 0 1 0 1 0
  Wire(gnd, 0, clk, 0);
  Wire(clk, 1, exp, 11);
  EXPECT_EQ(circuit().nets().ReadPin(exp.port(12 + 24)), 0);  // before any latch
  clk.Flip();                                                 // CP low
  // This tick is needed for the part to see CP low. Without it the return to high would not count
  // as an edge.
  Tick();
  clk.Flip();  // CP open: high, a rising edge
  Tick();
  nlohmann::json st;
  exp.DumpState(st);
  EXPECT_EQ(st["latch"].get<std::string>().substr(24, 8), "10101010");
  for (int b = 0; b < 8; ++b) EXPECT_EQ(Read(exp, 12 + 24 + b), b % 2 == 0 ? 1 : 0) << b;
  // Holding CP high and changing D changes nothing.
  RemoveWireTo(exp, 1);  // D1 open: reads high
  Tick(2);
  exp.DumpState(st);
  EXPECT_EQ(st["latch"].get<std::string>().substr(24, 8), "10101010");
}

// One row of the truth table. A NOT gate has a single input, so its b is not used.
struct GateCase {
  const char* caption;
  int a, b;  // -1 open, 0 GND, 1 VCC
  int out;
};

TEST_F(Devices, GateTruthWithOpenInputsHigh) {
  const GateCase cases[] = {
      {"非门1", -1, -1, 0},   {"非门1", 0, -1, 1},  {"与门1", 0, -1, 0},    {"与门1", 1, -1, 1},
      {"或门1", -1, -1, 1},   {"或门1", 0, 0, 0},   {"与非门1", -1, -1, 0}, {"与非门1", 0, 1, 1},
      {"或非门1", -1, -1, 0}, {"或非门1", 0, 0, 1},
  };
  for (const GateCase& c : cases) {
    circuit().RemoveAllComponents();
    auto& g = Place(c.caption);
    auto& vcc = Place("电源正VCC");
    auto& gnd = Place("电源负GND");
    // The output is a gate's last pin, so the number of inputs, which is also the output's index,
    // is the pin count less one.
    const int inputs = g.pinCount() - 1;
    const int levels[2] = {c.a, c.b};
    for (int i = 0; i < inputs; ++i)
      if (levels[i] >= 0) Wire(levels[i] ? vcc : gnd, 0, g, i);
    Tick();
    EXPECT_EQ(g.port(inputs).level, c.out) << c.caption << " " << c.a << " " << c.b;
  }
}

TEST_F(Devices, NotChainsDelayAndSelfLoopOscillates) {
  auto& n1 = Place("非门1");
  auto& n2 = Place("非门2");
  auto& gnd = Place("电源负GND");
  auto& k = Place<TSimuZhaDaoSwitch>("开关K0");
  Wire(n1, 1, n2, 0);
  Wire(gnd, 0, k, 0);
  Wire(k, 1, n1, 0);
  // Lets the chain settle first, so that the delay measured below starts from a steady state.
  Tick(3);
  EXPECT_EQ(n2.port(1).level, 1);  // open input: n1 out 0, n2 out 1
  k.Flip();
  // In this tick n1 turns to 1, but n2 still works from n1's old 0 and stays at 1. Only the next
  // tick carries the change through n2.
  Tick();
  EXPECT_EQ(n2.port(1).level, 1);
  Tick();
  EXPECT_EQ(n2.port(1).level, 0);  // two ticks later

  circuit().RemoveAllComponents();
  auto& osc = Place("非门1");
  Wire(osc, 1, osc, 0);
  int seen[4];
  for (int& s : seen) {
    Tick();
    s = osc.port(1).level;
  }
  // The first value is 1, so the gate saw its own output as low at the start; an undriven input
  // would have counted as high and given 0. After that each tick inverts the level committed by
  // the one before.
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 0);
  EXPECT_EQ(seen[2], 1);
  EXPECT_EQ(seen[3], 0);
}

TEST_F(Devices, DFlipFlopTakesDOnTheRisingEdge) {
  auto& ff = Place<TSimuDFlipFlop>("D触发器1");
  auto& vcc = Place("电源正VCC");
  auto& gnd = Place("电源负GND");
  auto& clk = Place<TSimuZhaDaoSwitch>("开关K0");
  Wire(vcc, 0, ff, 1);
  Wire(gnd, 0, clk, 0);
  Wire(clk, 1, ff, 2);
  clk.Flip();  // CP low
  Tick();
  EXPECT_EQ(ff.q, 0);
  clk.Flip();  // rising
  Tick();
  EXPECT_EQ(ff.q, 1);
  EXPECT_EQ(ff.qBar, 0);
  EXPECT_EQ(ff.port(4).level, 1);  // committed at the end of that tick
  // S and R both low: both outputs high.
  Wire(gnd, 0, ff, 0);
  Wire(gnd, 0, ff, 3);
  Tick();
  EXPECT_EQ(ff.q, 1);
  EXPECT_EQ(ff.qBar, 1);
}

// J and K are left open and count as high, which makes the flip-flop toggle: three falling edges
// give 1, 0, 1. The tick after CP rises again lets the part see the high level, so that the next
// fall is an edge.
TEST_F(Devices, JKFlipFlopTogglesOnFallingEdges) {
  auto& ff = Place<TSimuJKFlipFlop>("JK触发器1");
  auto& gnd = Place("电源负GND");
  auto& clk = Place<TSimuZhaDaoSwitch>("开关K0");
  Wire(gnd, 0, clk, 0);
  Wire(clk, 1, ff, 2);
  const uint8_t expected[] = {1, 0, 1};
  for (uint8_t q : expected) {
    clk.Flip();  // CP low: falling edge
    Tick();
    EXPECT_EQ(ff.q, q);
    clk.Flip();
    Tick();
  }
  // J low, K open: already Q = 0 after reset, so nothing is queued.
  circuit().RemoveAllComponents();
  auto& ff2 = Place<TSimuJKFlipFlop>("JK触发器2");
  auto& gnd2 = Place("电源负GND");
  Wire(gnd2, 0, ff2, 1);
  Wire(gnd2, 0, ff2, 2);  // CP low from the start: the first tick is a falling edge
  sim.pending().Clear();
  Tick();
  EXPECT_EQ(ff2.q, 0);
  EXPECT_EQ(sim.pending().size(), 0u);
}

// Commit() takes over the next values of queued ports alone. Port a is queued with 1 and then 0
// and ends at 0; port b has next values but was never queued, so it keeps its default kind and
// level.
TEST(PendingPorts, LastWriteWinsAndUnqueuedPortsKeepTheirValues) {
  TSimuPortInfo a, b;
  PendingPorts pending;
  QueuePort(pending, a, PortKind::DIGITAL_OUT, 1);
  QueuePort(pending, a, PortKind::DIGITAL_OUT, 0);
  b.nextKind = PortKind::DIGITAL_OUT;
  b.nextLevel = 1;  // written earlier, not queued now
  pending.Commit();
  EXPECT_EQ(a.kind, PortKind::DIGITAL_OUT);
  EXPECT_EQ(a.level, 0);
  EXPECT_EQ(b.kind, PortKind::ANALOG_IN);
  EXPECT_EQ(b.level, 0);
}

}  // namespace
}  // namespace ovel
