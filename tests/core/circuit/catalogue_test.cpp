/*
 * Checks the tables of component kinds, pins and palette items against each other and against the
 * components made from them. A palette item names a kind and a slot, and the circuit places it by
 * creating the component and occupying that slot, which stays taken until the component is
 * removed.
 */
#include <gtest/gtest.h>

#include <set>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/input_devices.h"
#include "kinds/factory.h"
#include "kinds/registry.h"

namespace ovel {
namespace {

TEST(Catalogue, OwnerTypesFileTypesAndPinCountsAreConsistent) {
  std::set<int> fileTypes;
  // Indexed by the value of the owner type, so the entries must keep the order of that
  // enumeration; the 28 belongs to the MCU.
  const int expectedPins[kBuiltinKindCount] = {2, 1, 1, 1, 1, 2, 28, 1, 1, 1, 8, 1,  1,  10, 14, 11,
                                               8, 1, 9, 8, 2, 3, 3,  3, 3, 6, 7, 76, 32, 64, 1};
  for (int i = 0; i < kBuiltinKindCount; ++i) {
    const KindSpec& k = Kinds()[static_cast<size_t>(i)]->row;
    EXPECT_EQ(static_cast<int>(k.ownerType), i) << k.className;
    EXPECT_EQ(k.pinCount(), expectedPins[i]) << k.className;
    fileTypes.insert(k.fileType);
    auto c = CreateComponent(k.ownerType);
    EXPECT_EQ(c->bodyWidth, k.bodyWidth);
    for (int p = 0; p < c->pinCount(); ++p) {
      EXPECT_EQ(c->port(p).pinIndex, p);
      EXPECT_EQ(c->port(p).ownerType, i);
      // The port points back to the very component that holds it, not to a copy.
      EXPECT_EQ(c->port(p).owner, c.get());
      EXPECT_EQ(c->port(p).nextKind, PortKind::ANALOG_IN);
    }
  }
  // 31 different values with 1 as the lowest and 31 as the highest leave no gap and no duplicate.
  EXPECT_EQ(fileTypes.size(), 31u);
  EXPECT_EQ(*fileTypes.begin(), 1);
  EXPECT_EQ(*fileTypes.rbegin(), 31);
}

struct PinCase {
  OwnerType type;
  int pin;
  const char* name;
  int x, y;
  PortKind kind;
  int level;
};

// The MCU pins are numbered along one side and back along the other: 0 and 27 share y 25, and 13
// and 14 share y 233. The level is the one in the table, which is 1 for the inverted outputs /Q,
// for VCC and for the push button.
TEST(Catalogue, PinPositionsKindsAndLevels) {
  const PinCase cases[] = {
      {OwnerType::MCU, 0, "PC6", 43, 25, PortKind::DIGITAL_IN, 0},
      {OwnerType::MCU, 13, "PB0", 43, 233, PortKind::DIGITAL_IN, 0},
      {OwnerType::MCU, 14, "PB1", 161, 233, PortKind::DIGITAL_IN, 0},
      {OwnerType::MCU, 27, "PC5", 161, 25, PortKind::DIGITAL_IN, 0},
      {OwnerType::OutExpander, 33, "QC5", 136, 79, PortKind::DIGITAL_OUT, 0},
      {OwnerType::OutExpander, 75, "QH7", 176, 227, PortKind::DIGITAL_OUT, 0},
      {OwnerType::OutExpander, 11, "CP", 6, 193, PortKind::DIGITAL_IN, 0},
      {OwnerType::Keypad, 4, "J4", 159, 171, PortKind::SWITCH_CONN, 0},
      {OwnerType::Keypad, 3, "J3", 121, 171, PortKind::SWITCH_CONN, 0},
      {OwnerType::LCD1602, 10, "D7", 214, 113, PortKind::DIGITAL_IN, 0},
      {OwnerType::LCD1602, 1, "R/W", 37, 113, PortKind::DIGITAL_IN, 0},
      {OwnerType::DFlipFlop, 5, "/Q", 176, 74, PortKind::DIGITAL_OUT, 1},
      {OwnerType::JKFlipFlop, 6, "/Q", 176, 92, PortKind::DIGITAL_OUT, 1},
      {OwnerType::JKFlipFlop, 4, "R", 43, 101, PortKind::DIGITAL_IN, 0},
      {OwnerType::DotMat3232, 63, "C31", 269, 285, PortKind::DIGITAL_IN, 0},
      {OwnerType::DotMat1616, 15, "R15", 236, 218, PortKind::DIGITAL_IN, 0},
      {OwnerType::SegDispSix, 13, "DIG6", 202, 119, PortKind::DIGITAL_IN, 0},
      {OwnerType::DAC8Bit, 8, "OUT", 67, 70, PortKind::ANALOG_OUT, 0},
      {OwnerType::VCC, 0, "VCC", 18, 38, PortKind::DIGITAL_OUT, 1},
      {OwnerType::AnNiuSwitch, 0, "P", 50, 65, PortKind::DIGITAL_OUT, 1},
      {OwnerType::VoMeter, 0, "IN", 54, 85, PortKind::SCOPE_IN, 0},
  };
  for (const PinCase& c : cases) {
    const PinSpec& p = Kind(c.type).pins()[static_cast<size_t>(c.pin)];
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.x, c.x) << c.name;
    EXPECT_EQ(p.y, c.y) << c.name;
    EXPECT_EQ(p.kind, c.kind) << c.name;
    EXPECT_EQ(p.level, c.level) << c.name;
  }
}

TEST(Catalogue, PaletteFillsEachOfTheSlotsOnce) {
  std::set<int> slots, items;
  for (const PaletteItem& p : Palette()) {
    slots.insert(p.slot);
    items.insert(p.item);
    // Compares addresses, so the lookup has to return the table's own entry.
    EXPECT_EQ(&PaletteBySlot(p.slot), &p);
  }
  EXPECT_EQ(slots.size(), 46u);
  EXPECT_EQ(items.size(), 46u);
  EXPECT_EQ(*items.rbegin(), 46);
  EXPECT_EQ(PaletteByItem(14)->type, OwnerType::MCU);
  EXPECT_STREQ(PaletteByItem(26)->caption, "单通道示波器");
  EXPECT_STREQ(PaletteByModel(OwnerType::LEDB, 2)->label, "LED4");
  // A model without a palette entry gives null, so callers have to check before using the result.
  EXPECT_EQ(PaletteByModel(OwnerType::LEDB, 3), nullptr);
}

// The entry is found from a port, 0 for B, 1 for C and 2 for D, and a bit. A missing pin is -1 and
// not 0, because 0 is the valid index of PC6.
TEST(Catalogue, McuChannelTable) {
  EXPECT_EQ(kMcuChannels[static_cast<size_t>(McuChannelEntry(1, 7))], -1);  // no PC7
  EXPECT_EQ(kMcuChannels[6], 0);                                            // channel 6: PC6
  EXPECT_STREQ(McuPinName(kMcuChannels[static_cast<size_t>(McuChannelEntry(0, 0))]), "PB0");
  EXPECT_STREQ(McuPinName(kMcuChannels[static_cast<size_t>(McuChannelEntry(2, 7))]), "PD7");
}

TEST(Circuit, PaletteSlotsPlacementOrderAndRemoval) {
  Circuit c(CreateComponent);
  const PaletteItem& k0 = *PaletteByItem(15);
  Component* first = c.Place(k0);
  ASSERT_NE(first, nullptr);
  // Each slot holds one component, so a second placement gives null and leaves the first in place.
  EXPECT_EQ(c.Place(k0), nullptr);  // slot taken
  EXPECT_EQ(first->label, "K0");
  EXPECT_EQ(first->x, 0);
  // Removal frees the slot, and the pointer is not used after this.
  c.Remove(first);
  Component* again = c.Place(k0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->label, "K0");

  Component* s2 = c.Place(*PaletteByItem(5));
  auto* button = dynamic_cast<TSimuAnNiuSwitch*>(s2);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->normallyClosed, 1);
  EXPECT_EQ(button->contactClosed, 1);
  // This item is a normally closed button. Its contact is closed as soon as it is placed, so the
  // port is at 0 and not at the 1 of the pin table.
  EXPECT_EQ(button->port(0).level, 0);
  EXPECT_EQ(c.IndexOf(s2), 1);

  c.RemoveAllComponents();
  EXPECT_EQ(c.size(), 0u);
  // The slots must be emptied along with the component list, or later placements would be refused.
  for (int s = 0; s < SlotCount(); ++s) EXPECT_EQ(c.slot(s), nullptr);
}

}  // namespace
}  // namespace ovel
