// Taking components and wires out of the circuit and putting them back, as undo does:
// the same objects come back to the same places, slots and wires, so the written file
// and the nets are exactly as before.
#include <gtest/gtest.h>

#include "circuit/input_devices.h"
#include "circuit_fixture.h"
#include "project/project_file.h"

namespace ovel::testing {
namespace {

class TakeOutTest : public CircuitTest {
 protected:
  void SetUp() override {
    mcu = &Place("单片机MCU");
    led = &Place("发光二极管LED0");
    k0 = &Place<TSimuZhaDaoSwitch>("开关K0");
    gnd = &Place("电源负GND");
    Wire(*mcu, 13, *led, 0);
    Wire(*led, 0, *k0, 0);
    Wire(*k0, 1, *gnd, 0);
    Wire(*mcu, 0, *mcu, 1);  // two pins of one component
    circuit().SetWireBends(1, {{10, 20}, {30, 40}});
    circuit().SetWireStyle(2, LineStyle::ElbowVertical);
  }

  Component* mcu = nullptr;
  Component* led = nullptr;
  TSimuZhaDaoSwitch* k0 = nullptr;
  Component* gnd = nullptr;
};

TEST_F(TakeOutTest, PuttingBackInReverseOrderRestoresTheWrittenFileExactly) {
  const std::string before = WriteProjectXml(circuit());
  k0->Flip();                                    // device state travels along
  TakenComponent first = circuit().TakeOut(1);   // LED0 and its two wires
  TakenComponent second = circuit().TakeOut(1);  // K0 (now at 1) and its last wire
  EXPECT_EQ(circuit().size(), 2u);
  EXPECT_EQ(circuit().wires().size(), 1u);  // the MCU's own wire
  EXPECT_EQ(circuit().slot(10), nullptr);
  EXPECT_EQ(first.wires.size(), 2u);
  EXPECT_EQ(second.wires.size(), 1u);

  circuit().PutBack(std::move(second));
  circuit().PutBack(std::move(first));
  EXPECT_EQ(WriteProjectXml(circuit()), before);
  EXPECT_EQ(&circuit().at(1), led);
  EXPECT_EQ(&circuit().at(2), k0);
  EXPECT_EQ(circuit().slot(10), k0);
  EXPECT_EQ(k0->closed, 1);
  EXPECT_EQ(circuit().wires()[1].bends, (std::vector<Point>{{10, 20}, {30, 40}}));
  // The nets see the restored wires: the closed switch joins the LED to ground.
  Tick();
  EXPECT_EQ(Read(*led, 0), 0);
}

TEST_F(TakeOutTest, WireRecordsSurviveTheirComponentsLeavingAndComingBack) {
  const WireRecord r = circuit().RecordOf(circuit().wires()[2]);
  EXPECT_EQ(r, (WireRecord{2, 1, 3, 0, LineStyle::ElbowVertical, {}}));
  circuit().RemoveWire(2);
  TakenComponent g = circuit().TakeOut(3);
  circuit().PutBack(std::move(g));
  circuit().InsertWire(2, r);
  EXPECT_EQ(circuit().wires()[2].src, (PinRef{k0, 1}));
  EXPECT_EQ(circuit().wires()[2].dst, (PinRef{gnd, 0}));
}

TEST_F(TakeOutTest, AComponentThatLostItsSlotDoesNotTakeItBack) {
  // A project file may hold a second LED0; the later one holds the slot.
  Component& again = circuit().Create(*led->paletteItem);
  EXPECT_EQ(circuit().slot(3), &again);
  TakenComponent t = circuit().TakeOut(1);
  EXPECT_FALSE(t.slotted);
  circuit().PutBack(std::move(t));
  EXPECT_EQ(circuit().slot(3), &again);
}

}  // namespace
}  // namespace ovel::testing
