// The microcontroller's descriptor: 28 pins, ports B, C and D.
#include "circuit/mcu.h"

namespace ovel {
namespace {

using K = PortKind;
constexpr K DI = K::DIGITAL_IN;

// A pin's index is its place in the two lists together: PC6 is 0, PB1 is 14. GND occurs twice, at
// 7 and 21, so a name alone doesn't identify a pin. DIGITAL_IN is only the starting kind, since
// the program sets directions.
constexpr PinGroup kMcuPins[] = {
    {"PC6 PD0 PD1 PD2 PD3 PD4 VCC GND PB6 PB7 PD5 PD6 PD7 PB0", 14, 0, 43, 25, 0, 16, DI, 0},
    {"PB1 PB2 PB3 PB4 PB5 AVCC AREF GND PC0 PC1 PC2 PC3 PC4 PC5", 14, 0, 161, 233, 0, -16, DI, 0}};

constexpr PaletteItem kMCUPalette[] = {
    {PaletteGroup::Other, 14, OVEL_TRANSLATE_NOOP("ovelapp", "单片机MCU"), OwnerType::MCU, "", 8,
     14, 0, 40},
};

}  // namespace

const KindInfo TSimuMCU::kKind = {
    {"TSimuMCU", OwnerType::MCU, 6, 205, 264, kMcuPins, false, 0},
    kMCUPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "单片机：28 脚芯片，运行 VUDORUZER 程序，端口 B、C、D"),
    MakeComponent<TSimuMCU>,
};
OVEL_BUILTIN_KIND(TSimuMCU)

}  // namespace ovel
