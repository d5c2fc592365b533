// The output devices' descriptors: LEDs, motors, the servo, the LED bar, the DAC and the voltmeter.
#include "circuit/output_devices.h"

namespace ovel {
namespace {

using K = PortKind;
constexpr K DI = K::DIGITAL_IN;

// Named K, as this LED lights on a low level. The lighting rule itself comes from the template's
// LitWhenHigh, not from the name.
constexpr PinGroup kLedAPins[] = {{"K", 1, 0, 24, 126, 0, 0, DI, 0}};
constexpr PinGroup kLedBPins[] = {{"A", 1, 0, 24, 8, 0, 0, DI, 0}};
// Tick reads A as port 0 and B as port 1, so swapping the names would reverse the turning as
// labelled. The input kind adds nothing to a net's driver summary.
constexpr PinGroup kMotorPins[] = {{"A B", 2, 0, 10, 50, 50, 0, K::MOTOR_PWM_IN, 0}};
constexpr PinGroup kServoPins[] = {{"PWM", 1, 0, 35, 125, 0, 0, K::SERVO_PWM_IN, 0}};
// Eight pins in the order of leds: A is entry 0 and H entry 7. Tick counts to eight by itself, so
// the number here can't change alone.
constexpr PinGroup kBarPins[] = {{"A B C D E F G H", 8, 0, 56, 84, 12, 0, DI, 0}};
// D# with a count of 8 stands for D0 to D7. OUT must stay behind them, because Tick writes its
// result to port 8.
constexpr PinGroup kDacPins[] = {{"D#", 8, 0, 6, 14, 0, 16, DI, 0},
                                 {"OUT", 1, 0, 67, 70, 0, 0, K::ANALOG_OUT, 0}};
// SCOPE_IN is not among the kinds AddDriver counts, so connecting the meter leaves the net's
// reading unchanged.
constexpr PinGroup kVoltPins[] = {{"IN", 1, 0, 54, 85, 0, 0, K::SCOPE_IN, 0}};

// Three rows place the same class. The 4 in them is not the 3 that follows the owner type in the
// descriptor, so the two numbers must be kept apart.
constexpr PaletteItem kLEDAPalette[] = {
    {PaletteGroup::Output, 7, OVEL_TRANSLATE_NOOP("ovelapp", "发光二极管LED0"), OwnerType::LEDA,
     "LED0", 4, 3, 1, 9},
    {PaletteGroup::Output, 8, OVEL_TRANSLATE_NOOP("ovelapp", "发光二极管LED1"), OwnerType::LEDA,
     "LED1", 4, 4, 2, 10},
    {PaletteGroup::Output, 9, OVEL_TRANSLATE_NOOP("ovelapp", "发光二极管LED2"), OwnerType::LEDA,
     "LED2", 4, 5, 3, 11},
};
// LED3 and LED4 continue the names of the table above but belong to the other LED class, the one
// lit by a high level.
constexpr PaletteItem kLEDBPalette[] = {
    {PaletteGroup::Output, 34, OVEL_TRANSLATE_NOOP("ovelapp", "发光二极管LED3"), OwnerType::LEDB,
     "LED3", 24, 6, 1, 12},
    {PaletteGroup::Output, 35, OVEL_TRANSLATE_NOOP("ovelapp", "发光二极管LED4"), OwnerType::LEDB,
     "LED4", 24, 7, 2, 13},
};
constexpr PaletteItem kMotorPalette[] = {
    {PaletteGroup::Output, 10, OVEL_TRANSLATE_NOOP("ovelapp", "电机MOTOR1"), OwnerType::Motor,
     "Motor1", 5, 0, 1, 14},
    {PaletteGroup::Output, 11, OVEL_TRANSLATE_NOOP("ovelapp", "电机MOTOR2"), OwnerType::Motor,
     "Motor2", 5, 1, 2, 15},
};
// A kind with a single row has an empty short label and a 0 where the paired kinds count 1 and 2.
// Its descriptor ends in false and 0, while the others end in true and their number of rows.
constexpr PaletteItem kServoPalette[] = {
    {PaletteGroup::Output, 18, OVEL_TRANSLATE_NOOP("ovelapp", "舵机"), OwnerType::Servo, "", 11, 20,
     0, 18},
};
constexpr PaletteItem kBitDispPalette[] = {
    {PaletteGroup::Output, 20, OVEL_TRANSLATE_NOOP("ovelapp", "8位发光二极管"), OwnerType::BitDisp,
     "", 13, 29, 0, 19},
};
// The DAC and the voltmeter are listed under Other, although their classes live with the output
// devices.
constexpr PaletteItem kDAC8BitPalette[] = {
    {PaletteGroup::Other, 25, OVEL_TRANSLATE_NOOP("ovelapp", "DAC数模转换器"), OwnerType::DAC8Bit,
     "", 18, 28, 0, 42},
};
constexpr PaletteItem kVoMeterPalette[] = {
    {PaletteGroup::Other, 29, OVEL_TRANSLATE_NOOP("ovelapp", "电压表"), OwnerType::VoMeter, "", 21,
     45, 0, 44},
};

}  // namespace

// The header declares this specialisation, so that no other file instantiates the template's own
// kKind first. The bool in the template argument settles when the LED lights, and the hint has to
// say the same: false means lit by a low level on K.
template <>
const KindInfo LedBase<OwnerType::LEDA, false>::kKind = {
    {"TSimuLEDA", OwnerType::LEDA, 3, 62, 138, kLedAPins, true, 3},
    kLEDAPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "发光二极管：K 脚为低电平时点亮"),
    MakeComponent<TSimuLEDA>,
};
OVEL_BUILTIN_KIND(TSimuLEDA)

template <>
const KindInfo LedBase<OwnerType::LEDB, true>::kKind = {
    {"TSimuLEDB", OwnerType::LEDB, 24, 62, 154, kLedBPins, true, 2},
    kLEDBPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "发光二极管：A 脚为高电平时点亮"),
    MakeComponent<TSimuLEDB>,
};
OVEL_BUILTIN_KIND(TSimuLEDB)

const KindInfo TSimuMotor::kKind = {
    {"TSimuMotor", OwnerType::Motor, 1, 70, 73, kMotorPins, true, 2},
    kMotorPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "直流电机：A、B 两脚的驱动决定转动的方向和快慢"),
    MakeComponent<TSimuMotor>,
};
OVEL_BUILTIN_KIND(TSimuMotor)

const KindInfo TSimuServo::kKind = {
    {"TSimuServo", OwnerType::Servo, 12, 128, 144, kServoPins, false, 0},
    kServoPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "舵机：按 PWM 脚的脉冲转到相应的角度"),
    MakeComponent<TSimuServo>,
};
OVEL_BUILTIN_KIND(TSimuServo)

const KindInfo TSimuBitDisp::kKind = {
    {"TSimuBitDisp", OwnerType::BitDisp, 14, 198, 90, kBarPins, false, 0},
    kBitDispPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "八位 LED 条：显示 A–H 八个脚的电平"),
    MakeComponent<TSimuBitDisp>,
};
OVEL_BUILTIN_KIND(TSimuBitDisp)

const KindInfo TSimuDAC8Bit::kKind = {
    {"TSimuDAC8Bit", OwnerType::DAC8Bit, 18, 73, 140, kDacPins, false, 0},
    kDAC8BitPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "8 位数模转换器：把 D0–D7 转为 OUT 脚的电压"),
    MakeComponent<TSimuDAC8Bit>,
};
OVEL_BUILTIN_KIND(TSimuDAC8Bit)

const KindInfo TSimuVoMeter::kKind = {
    {"TSimuVoMeter", OwnerType::VoMeter, 21, 109, 109, kVoltPins, false, 0},
    kVoMeterPalette,
    OVEL_TRANSLATE_NOOP("ovelapp", "电压表：显示 IN 脚的电压"),
    MakeComponent<TSimuVoMeter>,
};
OVEL_BUILTIN_KIND(TSimuVoMeter)

}  // namespace ovel
