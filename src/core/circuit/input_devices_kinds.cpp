// The input devices' descriptors: the power rails, the speaker and the microphone, the buttons, the
// toggle switches, the keypad and the potentiometer.
#include "circuit/input_devices.h"

namespace ovel {
namespace {

using K = PortKind;
constexpr K DI = K::DIGITAL_IN, DO = K::DIGITAL_OUT;

// The closing 1 is the pin's starting level. The class adds no code that changes it, so this value
// is what makes the rail high.
constexpr PinGroup kVccPins[] = {{"VCC", 1, 0, 18, 38, 0, 0, DO, 1}};
// Differs from the supply in its starting level, 0, which makes this pin the low rail.
constexpr PinGroup kGndPins[] = {{"GND", 1, 0, 25, 10, 0, 0, DO, 0}};
constexpr PinGroup kSpeakerPins[] = {{"IN", 1, 0, 79, 27, 0, 0, DI, 0}};
constexpr PinGroup kMicPins[] = {{"OUT", 1, 0, 29, 20, 0, 0, DO, 0}};
// Starts at 1, the level of an open contact, in step with contactClosed = 0. S2, the normally
// closed one, is set up through ApplyModel.
constexpr PinGroup kButtonPins[] = {{"P", 1, 0, 50, 65, 0, 0, DO, 1}};
// Two connection pins rather than inputs or outputs: the switch drives no level and only reports
// through ContactMade whether the two are joined.
constexpr PinGroup kToggle[] = {{"1 2", 2, 0, 10, 26, 85, 0, K::SWITCH_CONN, 0}};
// Split in two so that the second group is numbered from 4 and stands apart from the first.
// ContactMade depends on this order: ports 0 to 3 are rows and 4 to 7 columns. The key with legend
// 9 is column 2, row 1, and joins J1 and J6.
constexpr PinGroup kKeypadPins[] = {{"J#", 4, 0, 64, 171, 19, 0, K::SWITCH_CONN, 0},
                                    {"J#", 4, 4, 159, 171, 19, 0, K::SWITCH_CONN, 0}};
// Must stay port 0, where Refresh writes the slider's position as an analog value. The starting 0
// agrees with position = 0.0, the lower end of the track.
constexpr PinGroup kResistancePins[] = {{"W", 1, 0, 65, 83, 0, 0, K::ANALOG_OUT, 0}};

constexpr PaletteItem kVCCPalette[] = {
    {PaletteGroup::Other, 12, OVEL_TRANSLATE_NOOP("ovelapp", "电源正VCC"), OwnerType::VCC, "", 6,
     15, 0, 38},
};
constexpr PaletteItem kGNDPalette[] = {
    {PaletteGroup::Other, 13, OVEL_TRANSLATE_NOOP("ovelapp", "电源负GND"), OwnerType::GND, "", 7,
     16, 0, 39},
};
constexpr PaletteItem kSpeakerPalette[] = {
    {PaletteGroup::Output, 16, OVEL_TRANSLATE_NOOP("ovelapp", "喇叭Y1"), OwnerType::Speaker, "Y1",
     9, 17, 0, 16},
};
constexpr PaletteItem kMicphonePalette[] = {
    {PaletteGroup::Input, 19, OVEL_TRANSLATE_NOOP("ovelapp", "麦克风"), OwnerType::Micphone, "Q3",
     12, 19, 0, 7},
};
// Two items share one class and differ by instance: S1 carries 1 and S2 carries 2, the instance
// that ApplyModel makes normally closed. The 2 that ends the button's row below equals the number
// of items here.
constexpr PaletteItem kAnNiuSwitchPalette[] = {
    {PaletteGroup::Input, 4, OVEL_TRANSLATE_NOOP("ovelapp", "常开按钮S1"), OwnerType::AnNiuSwitch,
     "S1", 1, 8, 1, 4},
    {PaletteGroup::Input, 5, OVEL_TRANSLATE_NOOP("ovelapp", "常闭按钮S2"), OwnerType::AnNiuSwitch,
     "S2", 3, 9, 2, 5},
};
// The instance numbers run one ahead of the labels: K0 carries 1 and K3 carries 4. As with the
// buttons, the row below ends in the number of items, 4.
constexpr PaletteItem kZhaDaoSwitchPalette[] = {
    {PaletteGroup::Input, 15, OVEL_TRANSLATE_NOOP("ovelapp", "开关K0"), OwnerType::ZhaDaoSwitch,
     "K0", 0, 10, 1, 0},
    {PaletteGroup::Input, 1, OVEL_TRANSLATE_NOOP("ovelapp", "开关K1"), OwnerType::ZhaDaoSwitch,
     "K1", 0, 11, 2, 1},
    {PaletteGroup::Input, 2, OVEL_TRANSLATE_NOOP("ovelapp", "开关K2"), OwnerType::ZhaDaoSwitch,
     "K2", 0, 12, 3, 2},
    {PaletteGroup::Input, 3, OVEL_TRANSLATE_NOOP("ovelapp", "开关K3"), OwnerType::ZhaDaoSwitch,
     "K3", 0, 13, 4, 3},
};
constexpr PaletteItem kKeypadPalette[] = {
    {PaletteGroup::Input, 21, OVEL_TRANSLATE_NOOP("ovelapp", "4×4键盘"), OwnerType::Keypad, "", 14,
     18, 0, 8},
};
constexpr PaletteItem kResistancePalette[] = {
    {PaletteGroup::Input, 6, OVEL_TRANSLATE_NOOP("ovelapp", "可调电阻R"), OwnerType::Resistance,
     "R", 2, 2, 0, 6},
};

}  // namespace

// Component receives this descriptor from the constructor, and make builds the class through its
// default constructor, so a kind listed here needs one that takes no arguments.
const KindInfo TSimuVCC::kKind = {
    {"TSimuVCC", OwnerType::VCC, 7, 36, 50, kVccPins, false, 0},
    kVCCPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "电源：高电平"),
    MakeComponent<TSimuVCC>,
};
// Expands to a complete function definition, hence no semicolon after it.
OVEL_BUILTIN_KIND(TSimuVCC)

const KindInfo TSimuGND::kKind = {
    {"TSimuGND", OwnerType::GND, 8, 50, 60, kGndPins, false, 0},
    kGNDPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "地：低电平"),
    MakeComponent<TSimuGND>,
};
OVEL_BUILTIN_KIND(TSimuGND)

const KindInfo TSimuSpeaker::kKind = {
    {"TSimuSpeaker", OwnerType::Speaker, 9, 104, 74, kSpeakerPins, true, 0},
    kSpeakerPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "扬声器：程序的乐曲和语音从电脑的声卡播放"),
    MakeComponent<TSimuSpeaker>,
};
OVEL_BUILTIN_KIND(TSimuSpeaker)

const KindInfo TSimuMicphone::kKind = {
    {"TSimuMicphone", OwnerType::Micphone, 11, 114, 66, kMicPins, true, 0},
    kMicphonePalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "麦克风"),
    MakeComponent<TSimuMicphone>,
};
OVEL_BUILTIN_KIND(TSimuMicphone)

const KindInfo TSimuAnNiuSwitch::kKind = {
    {"TSimuAnNiuSwitch", OwnerType::AnNiuSwitch, 4, 64, 143, kButtonPins, true, 2},
    kAnNiuSwitchPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "按钮：用鼠标按住时改变 P 脚的电平，松开后复原"),
    MakeComponent<TSimuAnNiuSwitch>,
};
OVEL_BUILTIN_KIND(TSimuAnNiuSwitch)

const KindInfo TSimuZhaDaoSwitch::kKind = {
    {"TSimuZhaDaoSwitch", OwnerType::ZhaDaoSwitch, 5, 105, 38, kToggle, true, 4},
    kZhaDaoSwitchPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "拨动开关：单击接通或断开 1、2 两脚"),
    MakeComponent<TSimuZhaDaoSwitch>,
};
OVEL_BUILTIN_KIND(TSimuZhaDaoSwitch)

const KindInfo TSimuKeypad::kKind = {
    {"TSimuKeypad", OwnerType::Keypad, 10, 260, 191, kKeypadPins, false, 0},
    kKeypadPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "4×4 键盘：按住一个键接通它的行线和列线"),
    MakeComponent<TSimuKeypad>,
};
// The body size in the row above and the bounds tested in KeyAt use the same body-local units, so
// a change to one calls for a look at the other.
OVEL_BUILTIN_KIND(TSimuKeypad)

const KindInfo TSimuResistance::kKind = {
    {"TSimuResistance", OwnerType::Resistance, 2, 72, 179, kResistancePins, true, 0},
    kResistancePalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "电位器：拖动滑块改变 W 脚的电压"),
    MakeComponent<TSimuResistance>,
};
// The 72 x 179 body has to contain the whole slider travel: its centre runs from y = 122 up to y =
// 44 at x = 47, and half of the 27 x 17 slider extends beyond that on each side. The wiper pin's
// y, 83, is the middle of that track.
OVEL_BUILTIN_KIND(TSimuResistance)

}  // namespace ovel
