/*
 * Holds the component catalogue, the palette and the microcontroller channel table to fixed
 * numbers, and checks that built components agree with them. The catalogue tests compare each
 * registered kind with its own specification and with expected values written here. The circuit
 * test then uses palette items to place and remove components, which ties slots, labels and
 * placement order together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/input_devices.h"
#include "kinds/factory.h"
#include "kinds/registry.h"

namespace ovel {
namespace {

TEST(Catalogue, OwnerTypesFileTypesAndPinCountsAreConsistent) {
  // The pin counts of the kinds the program started with (file types 1 to 31); every kind
  // registered, those and any other, is checked for consistency.
  const std::map<OwnerType, int> expectedPins = {
      {OwnerType::Motor, 2},        {OwnerType::Resistance, 1},  {OwnerType::LEDA, 1},
      {OwnerType::LEDB, 1},         {OwnerType::AnNiuSwitch, 1}, {OwnerType::ZhaDaoSwitch, 2},
      {OwnerType::MCU, 28},         {OwnerType::VCC, 1},         {OwnerType::GND, 1},
      {OwnerType::Speaker, 1},      {OwnerType::Keypad, 8},      {OwnerType::Micphone, 1},
      {OwnerType::Servo, 1},        {OwnerType::SegDispTwo, 10}, {OwnerType::SegDispSix, 14},
      {OwnerType::LCD1602, 11},     {OwnerType::OScopes, 8},     {OwnerType::Audioas, 1},
      {OwnerType::DAC8Bit, 9},      {OwnerType::BitDisp, 8},     {OwnerType::NOTGate, 2},
      {OwnerType::ANDGate, 3},      {OwnerType::ORGate, 3},      {OwnerType::ANDNGate, 3},
      {OwnerType::ORNGate, 3},      {OwnerType::DFlipFlop, 6},   {OwnerType::JKFlipFlop, 7},
      {OwnerType::OutExpander, 76}, {OwnerType::DotMat1616, 32}, {OwnerType::DotMat3232, 64},
      {OwnerType::VoMeter, 1},
  };
  // Sets of the numbers seen so far; a failed insert below means two kinds share a number.
  std::set<int> fileTypes;
  std::set<int> ownerTypes;
  for (const KindInfo* kind : Kinds()) {
    const KindSpec& k = kind->row;
    EXPECT_TRUE(fileTypes.insert(k.fileType).second) << k.className;
    EXPECT_TRUE(ownerTypes.insert(static_cast<int>(k.ownerType)).second) << k.className;
    // A kind that is not in the map skips only the count check; the other checks still apply to
    // it.
    if (const auto pinCount = expectedPins.find(k.ownerType); pinCount != expectedPins.end()) {
      EXPECT_EQ(k.pinCount(), pinCount->second) << k.className;
    }
    // The component is built by the factory, so this compares the live object with the table row
    // it should follow.
    auto c = CreateComponent(k.ownerType);
    EXPECT_EQ(c->bodyWidth, k.bodyWidth);
    for (int p = 0; p < c->pinCount(); ++p) {
      EXPECT_EQ(c->port(p).pinIndex, p);
      EXPECT_EQ(c->port(p).ownerType, static_cast<int>(k.ownerType));
      // Each port points back to the component that holds it, so a port alone is enough to reach
      // its owner.
      EXPECT_EQ(c->port(p).owner, c.get());
      // A new component starts with this nextKind on each pin, whatever the pin's own kind is.
      EXPECT_EQ(c->port(p).nextKind, PortKind::ANALOG_IN);
    }
  }
  // The loop above sees only registered kinds, so one missing from the registry is noticed only
  // here.
  for (const auto& [type, pinCount] : expectedPins) {
    ASSERT_NE(FindKind(type), nullptr) << static_cast<int>(type);
    const int fileType = FindKind(type)->row.fileType;
    // The map has 31 entries and no file type may repeat, so these kinds fill 1 to 31 and a new
    // kind needs a number outside that range.
    EXPECT_TRUE(fileType >= 1 && fileType <= 31) << FindKind(type)->row.className;
  }
  // Kinds are listed in owner type order.
  EXPECT_TRUE(std::is_sorted(
      Kinds().begin(), Kinds().end(),
      [](const KindInfo* a, const KindInfo* b) { return a->row.ownerType < b->row.ownerType; }));
}

// One expected row of a pin table: pin is the zero-based index into the kind's pins, and the
// fields after it are what that entry must hold.
struct PinCase {
  OwnerType type;
  int pin;
  const char* name;
  int x, y;
  PortKind kind;
  int level;
};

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
    // Pins are looked up by position, so inserting or reordering pins in a kind shifts the later
    // indices and fails here even if the names are kept.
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
    // Compares addresses, not contents: the lookup must return the palette's own entry. If two
    // items shared a slot, one of them would fail.
    EXPECT_EQ(&PaletteBySlot(p.slot), &p);
  }
  // A set drops duplicates, so equal sizes mean that no slot and no item number is used twice.
  EXPECT_EQ(slots.size(), Palette().size());
  EXPECT_EQ(items.size(), Palette().size());
  // The items the program started with keep their numbers 1 to 46.
  for (int item = 1; item <= 46; ++item) EXPECT_NE(PaletteByItem(item), nullptr) << item;
  EXPECT_EQ(PaletteByItem(14)->type, OwnerType::MCU);
  EXPECT_STREQ(PaletteByItem(26)->caption, "单通道示波器");
  EXPECT_STREQ(PaletteByModel(OwnerType::LEDB, 2)->label, "LED4");
  // Model 2 is found and model 3 is not: a model with no palette item gives null, which callers
  // must check before using the result.
  EXPECT_EQ(PaletteByModel(OwnerType::LEDB, 3), nullptr);
}

TEST(Catalogue, McuChannelTable) {
  // An entry holds a pin index, or -1 where the channel has no pin, so it must be tested before it
  // is used as an index.
  EXPECT_EQ(kMcuChannels[static_cast<size_t>(McuChannelEntry(1, 7))], -1);  // no PC7
  EXPECT_EQ(kMcuChannels[6], 0);                                            // channel 6: PC6
  // The first argument picks the port, 0 for B, 1 for C and 2 for D, and the second the bit, so
  // (2, 7) is PD7.
  EXPECT_STREQ(McuPinName(kMcuChannels[static_cast<size_t>(McuChannelEntry(0, 0))]), "PB0");
  EXPECT_STREQ(McuPinName(kMcuChannels[static_cast<size_t>(McuChannelEntry(2, 7))]), "PD7");
}

// Follows one palette slot through being taken, refused, freed and taken again, then clears the
// whole circuit.
TEST(Circuit, PaletteSlotsPlacementOrderAndRemoval) {
  Circuit c(CreateComponent);
  const PaletteItem& k0 = *PaletteByItem(15);
  Component* first = c.Place(k0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(c.Place(k0), nullptr);  // slot taken
  EXPECT_EQ(first->label, "K0");
  EXPECT_EQ(first->x, 0);
  // Frees the slot, so the same item can be placed again below. The pointer first is not used
  // after this.
  c.Remove(first);
  Component* again = c.Place(k0);
  ASSERT_NE(again, nullptr);
  // The label is K0 again, so placing an item a second time does not count it up.
  EXPECT_EQ(again->label, "K0");

  Component* s2 = c.Place(*PaletteByItem(5));
  // The contact fields belong to the button class, so the cast is needed, and it gives null if the
  // item built another type.
  auto* button = dynamic_cast<TSimuAnNiuSwitch*>(s2);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->normallyClosed, 1);
  EXPECT_EQ(button->contactClosed, 1);
  // The catalogue lists level 1 for this kind's pin, but a normally closed button starts with its
  // contact closed and its port at 0.
  EXPECT_EQ(button->port(0).level, 0);
  // Indices start at 0 in placement order: the K0 placed again is 0 and this button is 1.
  EXPECT_EQ(c.IndexOf(s2), 1);

  c.RemoveAllComponents();
  EXPECT_EQ(c.size(), 0u);
  // Slots are checked apart from the size, since one left filled would block later placement even
  // in an empty circuit.
  for (int s = 0; s < SlotCount(); ++s) EXPECT_EQ(c.slot(s), nullptr);
}

}  // namespace
}  // namespace ovel
