// The character LCD's descriptor.
#include "modules/lcd1602.h"

namespace ovel {
namespace {

using K = PortKind;
constexpr K DI = K::DIGITAL_IN;

// Three control pins plus eight data pins make the eleven that the descriptor's text names; the
// count beside each label string has to agree with the names it gives.
constexpr PinGroup kLcdPins[] = {{"RS R/W E", 3, 0, 16, 113, 21, 0, DI, 0},
                                 {"D#", 8, 0, 88, 113, 18, 0, DI, 0}};

constexpr PaletteItem kLCD1602Palette[] = {
    {PaletteGroup::Output, 23, OVEL_TRANSLATE_NOOP("ovelapp", "LCD1602"), OwnerType::LCD1602, "",
     16, 25, 0, 21},
};

}  // namespace

// The owner type here is the one the palette item carries.
const KindInfo TSimuLCD1602::kKind = {
    {"TSimuLCD1602", OwnerType::LCD1602, 16, 291, 119, kLcdPins, false, 0},
    kLCD1602Palette,
    OVEL_TRANSLATE_NOOP("ovelapp", "16×2 字符液晶屏：RS、R/W、E 和数据线 D0–D7"),
    MakeComponent<TSimuLCD1602>,
};
OVEL_BUILTIN_KIND(TSimuLCD1602)

}  // namespace ovel
