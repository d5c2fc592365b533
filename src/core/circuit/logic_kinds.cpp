// The gates' and flip-flops' descriptors.
#include "circuit/logic.h"

namespace ovel {
namespace {

using K = PortKind;
// Both names sit in the unnamed namespace, so other files can keep their own DI and DO without a
// clash.
constexpr K DI = K::DIGITAL_IN, DO = K::DIGITAL_OUT;

// NOT has a table of its own because it has a single input, named IN. The gates that share
// kGatePins have two.
constexpr PinGroup kNotPins[] = {{"IN", 1, 0, 8, 43, 0, 0, DI, 0},
                                 {"OUT", 1, 0, 103, 43, 0, 0, DO, 0}};
// One table serves the AND, OR, NAND and NOR descriptors below, so a change to a pin here reaches
// all four. GateFunction in each class tells them apart, not the pins.
constexpr PinGroup kGatePins[] = {{"IN1 IN2", 2, 0, 8, 28, 0, 30, DI, 0},
                                  {"OUT", 1, 0, 103, 43, 0, 0, DO, 0}};
// Names run in port order through the groups: S, D, CP and R are 0 to 3, Q is 4 and /Q is 5.
// Reordering the names would put a label on another port. Both outputs are DIGITAL_OUT, so a net
// reader counts each as a level driver.
constexpr PinGroup kDffPins[] = {{"S D CP R", 4, 0, 43, 29, 0, 18, DI, 0},
                                 {"Q", 1, 0, 176, 38, 0, 0, DO, 0},
                                 {"/Q", 1, 0, 176, 74, 0, 0, DO, 1}};
// The extra input shifts the ports after CP. CP stays third, as on the D flip-flop, but K takes
// the fourth place, R moves to the fifth, and Q and /Q become ports 5 and 6. Indices from one
// flip-flop therefore don't carry over to the other.
constexpr PinGroup kJkffPins[] = {{"S J CP K R", 5, 0, 43, 29, 0, 18, DI, 0},
                                  {"Q", 1, 0, 176, 38, 0, 0, DO, 0},
                                  {"/Q", 1, 0, 176, 92, 0, 0, DO, 1}};

// Two palette rows lead to one class: both name OwnerType::NOTGate, and only their labels and
// numbers differ. The last column runs on from table to table, 24 and 25 here up to 37 for the
// second JK flip-flop, with no value used twice.
constexpr PaletteItem kNOTGatePalette[] = {
    {PaletteGroup::Logic, 27, OVEL_TRANSLATE_NOOP("ovelapp", "非门1"), OwnerType::NOTGate, "NOT1",
     20, 30, 1, 24},
    {PaletteGroup::Logic, 28, OVEL_TRANSLATE_NOOP("ovelapp", "非门2"), OwnerType::NOTGate, "NOT2",
     20, 31, 2, 25},
};
// The 22 after the short label is also the number after the owner type in this kind's descriptor.
// That holds for every kind here, but not everywhere: the LEDA rows carry 4 against 3 in their
// descriptor, so don't derive one from the other.
constexpr PaletteItem kANDGatePalette[] = {
    {PaletteGroup::Logic, 30, OVEL_TRANSLATE_NOOP("ovelapp", "与门1"), OwnerType::ANDGate, "AND1",
     22, 32, 1, 26},
    {PaletteGroup::Logic, 31, OVEL_TRANSLATE_NOOP("ovelapp", "与门2"), OwnerType::ANDGate, "AND2",
     22, 33, 2, 27},
};
constexpr PaletteItem kORGatePalette[] = {
    {PaletteGroup::Logic, 32, OVEL_TRANSLATE_NOOP("ovelapp", "或门1"), OwnerType::ORGate, "OR1", 23,
     34, 1, 28},
    {PaletteGroup::Logic, 33, OVEL_TRANSLATE_NOOP("ovelapp", "或门2"), OwnerType::ORGate, "OR2", 23,
     35, 2, 29},
};
// ANDN in the identifiers and NAND in the short labels mean the same gate: with both inputs high
// OUT is low, as the hint below says.
constexpr PaletteItem kANDNGatePalette[] = {
    {PaletteGroup::Logic, 36, OVEL_TRANSLATE_NOOP("ovelapp", "与非门1"), OwnerType::ANDNGate,
     "NAND1", 25, 36, 1, 30},
    {PaletteGroup::Logic, 37, OVEL_TRANSLATE_NOOP("ovelapp", "与非门2"), OwnerType::ANDNGate,
     "NAND2", 25, 37, 2, 31},
};
// ORN and NOR likewise name one gate. Inputs 1 and 0 give OUT 0, and only 0 and 0 give 1.
constexpr PaletteItem kORNGatePalette[] = {
    {PaletteGroup::Logic, 38, OVEL_TRANSLATE_NOOP("ovelapp", "或非门1"), OwnerType::ORNGate, "NOR1",
     26, 38, 1, 32},
    {PaletteGroup::Logic, 39, OVEL_TRANSLATE_NOOP("ovelapp", "或非门2"), OwnerType::ORNGate, "NOR2",
     26, 39, 2, 33},
};
constexpr PaletteItem kDFlipFlopPalette[] = {
    {PaletteGroup::Logic, 40, OVEL_TRANSLATE_NOOP("ovelapp", "D触发器1"), OwnerType::DFlipFlop,
     "D F/F 1", 27, 40, 1, 34},
    {PaletteGroup::Logic, 41, OVEL_TRANSLATE_NOOP("ovelapp", "D触发器2"), OwnerType::DFlipFlop,
     "D F/F 2", 27, 41, 2, 35},
};
// These two share a group with the D flip-flops but clock on the other edge: the hints give the
// falling edge of CP here and the rising edge there.
constexpr PaletteItem kJKFlipFlopPalette[] = {
    {PaletteGroup::Logic, 42, OVEL_TRANSLATE_NOOP("ovelapp", "JK触发器1"), OwnerType::JKFlipFlop,
     "JK F/F 1", 28, 42, 1, 36},
    {PaletteGroup::Logic, 43, OVEL_TRANSLATE_NOOP("ovelapp", "JK触发器2"), OwnerType::JKFlipFlop,
     "JK F/F 2", 28, 43, 2, 37},
};

}  // namespace

// The gates are instances of one template, so each descriptor is an explicit specialisation. The
// owner type is repeated in the template argument, the descriptor and each palette row, and
// nothing in these tables checks that they agree. The closing 2 equals the number of palette rows.
template <>
const KindInfo Gate<OwnerType::NOTGate, GateFunction::Not>::kKind = {
    {"TSimuNOTGate", OwnerType::NOTGate, 20, 111, 79, kNotPins, true, 2},
    kNOTGatePalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "非门：OUT 为 IN 取反"),
    MakeComponent<TSimuNOTGate>,
};
OVEL_BUILTIN_KIND(TSimuNOTGate)

template <>
const KindInfo Gate<OwnerType::ANDGate, GateFunction::And>::kKind = {
    {"TSimuANDGate", OwnerType::ANDGate, 22, 111, 79, kGatePins, true, 2},
    kANDGatePalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "与门：两个输入都为高时 OUT 为高"),
    MakeComponent<TSimuANDGate>,
};
OVEL_BUILTIN_KIND(TSimuANDGate)

template <>
const KindInfo Gate<OwnerType::ORGate, GateFunction::Or>::kKind = {
    {"TSimuORGate", OwnerType::ORGate, 23, 111, 79, kGatePins, true, 2},
    kORGatePalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "或门：任一输入为高时 OUT 为高"),
    MakeComponent<TSimuORGate>,
};
OVEL_BUILTIN_KIND(TSimuORGate)

template <>
const KindInfo Gate<OwnerType::ANDNGate, GateFunction::Nand>::kKind = {
    {"TSimuANDNGate", OwnerType::ANDNGate, 25, 111, 79, kGatePins, true, 2},
    kANDNGatePalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "与非门：两个输入都为高时 OUT 为低"),
    MakeComponent<TSimuANDNGate>,
};
OVEL_BUILTIN_KIND(TSimuANDNGate)

template <>
const KindInfo Gate<OwnerType::ORNGate, GateFunction::Nor>::kKind = {
    {"TSimuORNGate", OwnerType::ORNGate, 26, 111, 79, kGatePins, true, 2},
    kORNGatePalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "或非门：任一输入为高时 OUT 为低"),
    MakeComponent<TSimuORNGate>,
};
OVEL_BUILTIN_KIND(TSimuORNGate)

const KindInfo TSimuDFlipFlop::kKind = {
    {"TSimuDFlipFlop", OwnerType::DFlipFlop, 27, 219, 105, kDffPins, true, 2},
    kDFlipFlopPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "D 触发器：CP 上升沿时 Q 取 D 的值；S 置位，R 复位"),
    MakeComponent<TSimuDFlipFlop>,
};
OVEL_BUILTIN_KIND(TSimuDFlipFlop)

const KindInfo TSimuJKFlipFlop::kKind = {
    {"TSimuJKFlipFlop", OwnerType::JKFlipFlop, 28, 219, 123, kJkffPins, true, 2},
    kJKFlipFlopPalette,
    OVEL_TRANSLATE_NOOP("ovelapp",
                        "JK 触发器：CP 下降沿时按 J、K 保持、置位、复位或翻转；S 置位，R 复位"),
    MakeComponent<TSimuJKFlipFlop>,
};
OVEL_BUILTIN_KIND(TSimuJKFlipFlop)

}  // namespace ovel
