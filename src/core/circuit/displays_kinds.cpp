// The scanned displays' and the output expander's descriptors.
#include "circuit/displays.h"

namespace ovel {
namespace {

using K = PortKind;
constexpr K DI = K::DIGITAL_IN, DO = K::DIGITAL_OUT;

// The order of the groups sets the port numbers that SegDisp::Tick relies on: A to G are ports 0
// to 6, DP is 7 and the two selects are 8 and 9. The selects are labelled from 1, so DIG1 is port
// 8, digit 0 in the code. Moving a group would make Tick read the wrong lines.
constexpr PinGroup kSeg2Pins[] = {{"A B C D E F G", 7, 0, 16, 136, 12, 0, DI, 0},
                                  {"DP", 1, 0, 114, 136, 0, 0, DI, 0},
                                  {"DIG#", 2, 1, 142, 136, 12, 0, DI, 0}};
// Same order as the two-digit table, so one Tick serves both; the six selects are ports 8 to 13.
constexpr PinGroup kSeg6Pins[] = {{"A B C D E F G", 7, 0, 16, 119, 12, 0, DI, 0},
                                  {"DP", 1, 0, 114, 119, 0, 0, DI, 0},
                                  {"DIG#", 6, 1, 142, 119, 12, 0, DI, 0}};
// Rows must come before columns, since DotMat::Tick reads row r at port r and column i at port N +
// i: here rows are ports 0 to 15 and columns 16 to 31.
constexpr PinGroup kMat16Pins[] = {{"R#", 16, 0, 236, 23, 0, 13, DI, 0},
                                   {"C#", 16, 0, 23, 236, 13, 0, DI, 0}};
// With N = 32 the columns start at port 32 and end at 63.
constexpr PinGroup kMat32Pins[] = {{"R#", 32, 0, 285, 21, 0, 8, DI, 0},
                                   {"C#", 32, 0, 21, 285, 8, 0, DI, 0}};
// Ports 0 to 7 are the data, 8 to 10 the group address, 11 the clock and 12 to 75 the outputs. The
// Q groups must stay in order A to H, because Tick addresses bit b of group g as port 12 + 8 * g +
// b: QC2 is group 2, bit 2, port 30.
constexpr PinGroup kExpanderPins[] = {
    {"D#", 8, 0, 6, 14, 0, 13, DI, 0},    {"A#", 3, 0, 6, 136, 0, 13, DI, 0},
    {"CP", 1, 0, 6, 193, 0, 0, DI, 0},    {"QA#", 8, 0, 56, 14, 0, 13, DO, 0},
    {"QB#", 8, 0, 96, 14, 0, 13, DO, 0},  {"QC#", 8, 0, 136, 14, 0, 13, DO, 0},
    {"QD#", 8, 0, 176, 14, 0, 13, DO, 0}, {"QE#", 8, 0, 56, 136, 0, 13, DO, 0},
    {"QF#", 8, 0, 96, 136, 0, 13, DO, 0}, {"QG#", 8, 0, 136, 136, 0, 13, DO, 0},
    {"QH#", 8, 0, 176, 136, 0, 13, DO, 0}};

// KindInfo holds only a span over its palette table, so these tables need static storage, which
// namespace scope gives them.
constexpr PaletteItem kSegDispTwoPalette[] = {
    {PaletteGroup::Output, 17, OVEL_TRANSLATE_NOOP("ovelapp", "2位数码管"), OwnerType::SegDispTwo,
     "", 10, 21, 0, 17},
};
constexpr PaletteItem kSegDispSixPalette[] = {
    {PaletteGroup::Output, 22, OVEL_TRANSLATE_NOOP("ovelapp", "6位数码管"), OwnerType::SegDispSix,
     "", 15, 22, 0, 20},
};
constexpr PaletteItem kDotMat1616Palette[] = {
    {PaletteGroup::Output, 44, OVEL_TRANSLATE_NOOP("ovelapp", "LED点阵16x16"),
     OwnerType::DotMat1616, "", 29, 23, 0, 22},
};
constexpr PaletteItem kDotMat3232Palette[] = {
    {PaletteGroup::Output, 45, OVEL_TRANSLATE_NOOP("ovelapp", "LED点阵32x32"),
     OwnerType::DotMat3232, "", 30, 24, 0, 23},
};
constexpr PaletteItem kOutExpanderPalette[] = {
    {PaletteGroup::Other, 46, OVEL_TRANSLATE_NOOP("ovelapp", "输出扩展器"), OwnerType::OutExpander,
     "", 31, 44, 0, 45},
};

}  // namespace

// A specialization for exactly these template arguments, already declared in the header. The
// display's constructor passes this object to Component, and make builds that same class.
template <>
const KindInfo SegDisp<OwnerType::SegDispTwo, 2>::kKind = {
    {"TSimuSegDispTwo", OwnerType::SegDispTwo, 13, 172, 142, kSeg2Pins, false, 0},
    kSegDispTwoPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "两位七段数码管：A–G、DP 段和两个位选脚"),
    MakeComponent<TSimuSegDispTwo>,
};
// Takes the alias, not the template: the macro pastes its argument into a function name, and the
// comma in SegDisp<..., 2> would split it into two arguments.
OVEL_BUILTIN_KIND(TSimuSegDispTwo)

template <>
const KindInfo SegDisp<OwnerType::SegDispSix, 6>::kKind = {
    {"TSimuSegDispSix", OwnerType::SegDispSix, 15, 389, 125, kSeg6Pins, false, 0},
    kSegDispSixPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "六位七段数码管：A–G、DP 段和六个位选脚"),
    MakeComponent<TSimuSegDispSix>,
};
OVEL_BUILTIN_KIND(TSimuSegDispSix)

template <>
const KindInfo DotMat<OwnerType::DotMat1616, 16>::kKind = {
    {"TSimuDotMat1616", OwnerType::DotMat1616, 29, 282, 262, kMat16Pins, false, 0},
    kDotMat1616Palette,
    OVEL_TRANSLATE_NOOP("ovelapp", "16×16 点阵：行 R 与列 C 选中的点发光"),
    MakeComponent<TSimuDotMat1616>,
};
OVEL_BUILTIN_KIND(TSimuDotMat1616)

template <>
const KindInfo DotMat<OwnerType::DotMat3232, 32>::kKind = {
    {"TSimuDotMat3232", OwnerType::DotMat3232, 30, 331, 331, kMat32Pins, false, 0},
    kDotMat3232Palette,
    OVEL_TRANSLATE_NOOP("ovelapp", "32×32 点阵：行 R 与列 C 选中的点发光"),
    MakeComponent<TSimuDotMat3232>,
};
OVEL_BUILTIN_KIND(TSimuDotMat3232)

const KindInfo TSimuOutExpander::kKind = {
    {"TSimuOutExpander", OwnerType::OutExpander, 31, 201, 242, kExpanderPins, false, 0},
    kOutExpanderPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "输出扩展器：CP 上升沿把 D0–D7 锁存到 A0–A2 选中的一组输出"),
    MakeComponent<TSimuOutExpander>,
};
// The function returns a reference, so its caller sees the same descriptor that the class's
// constructor uses, not a copy.
OVEL_BUILTIN_KIND(TSimuOutExpander)

}  // namespace ovel
