#include "circuit/catalogue.h"

#include <cstdio>
#include <sstream>

namespace ovel {
namespace {

using K = PortKind;
constexpr K DI = K::DIGITAL_IN, DO = K::DIGITAL_OUT;

constexpr PinGroup kMotorPins[] = {{"A B", 2, 0, 10, 50, 50, 0, K::MOTOR_PWM_IN, 0}};
constexpr PinGroup kResistancePins[] = {{"W", 1, 0, 65, 83, 0, 0, K::ANALOG_OUT, 0}};
constexpr PinGroup kLedAPins[] = {{"K", 1, 0, 24, 126, 0, 0, DI, 0}};
constexpr PinGroup kLedBPins[] = {{"A", 1, 0, 24, 8, 0, 0, DI, 0}};
constexpr PinGroup kButtonPins[] = {{"P", 1, 0, 50, 65, 0, 0, DO, 1}};
constexpr PinGroup kToggle[] = {{"1 2", 2, 0, 10, 26, 85, 0, K::SWITCH_CONN, 0}};
constexpr PinGroup kMcuPins[] = {
    {"PC6 PD0 PD1 PD2 PD3 PD4 VCC GND PB6 PB7 PD5 PD6 PD7 PB0", 14, 0, 43, 25, 0, 16, DI, 0},
    {"PB1 PB2 PB3 PB4 PB5 AVCC AREF GND PC0 PC1 PC2 PC3 PC4 PC5", 14, 0, 161, 233, 0, -16, DI, 0}};
constexpr PinGroup kVccPins[] = {{"VCC", 1, 0, 18, 38, 0, 0, DO, 1}};
constexpr PinGroup kGndPins[] = {{"GND", 1, 0, 25, 10, 0, 0, DO, 0}};
constexpr PinGroup kSpeakerPins[] = {{"IN", 1, 0, 79, 27, 0, 0, DI, 0}};
constexpr PinGroup kKeypadPins[] = {{"J#", 4, 0, 64, 171, 19, 0, K::SWITCH_CONN, 0},
                                    {"J#", 4, 4, 159, 171, 19, 0, K::SWITCH_CONN, 0}};
constexpr PinGroup kMicPins[] = {{"OUT", 1, 0, 29, 20, 0, 0, DO, 0}};
constexpr PinGroup kServoPins[] = {{"PWM", 1, 0, 35, 125, 0, 0, K::SERVO_PWM_IN, 0}};
constexpr PinGroup kSeg2Pins[] = {{"A B C D E F G", 7, 0, 16, 136, 12, 0, DI, 0},
                                  {"DP", 1, 0, 114, 136, 0, 0, DI, 0},
                                  {"DIG#", 2, 1, 142, 136, 12, 0, DI, 0}};
constexpr PinGroup kSeg6Pins[] = {{"A B C D E F G", 7, 0, 16, 119, 12, 0, DI, 0},
                                  {"DP", 1, 0, 114, 119, 0, 0, DI, 0},
                                  {"DIG#", 6, 1, 142, 119, 12, 0, DI, 0}};
constexpr PinGroup kLcdPins[] = {{"RS R/W E", 3, 0, 16, 113, 21, 0, DI, 0},
                                 {"D#", 8, 0, 88, 113, 18, 0, DI, 0}};
constexpr PinGroup kScopePins[] = {{"A B C D E F G H", 8, 0, 16, 94, 12, 0, K::SCOPE_IN, 0}};
constexpr PinGroup kAudioPins[] = {{"IN", 1, 0, 39, 73, 0, 0, K::SCOPE_IN, 0}};
constexpr PinGroup kDacPins[] = {{"D#", 8, 0, 6, 14, 0, 16, DI, 0},
                                 {"OUT", 1, 0, 67, 70, 0, 0, K::ANALOG_OUT, 0}};
constexpr PinGroup kBarPins[] = {{"A B C D E F G H", 8, 0, 56, 84, 12, 0, DI, 0}};
constexpr PinGroup kNotPins[] = {{"IN", 1, 0, 8, 43, 0, 0, DI, 0},
                                 {"OUT", 1, 0, 103, 43, 0, 0, DO, 0}};
constexpr PinGroup kGatePins[] = {{"IN1 IN2", 2, 0, 8, 28, 0, 30, DI, 0},
                                  {"OUT", 1, 0, 103, 43, 0, 0, DO, 0}};
constexpr PinGroup kDffPins[] = {{"S D CP R", 4, 0, 43, 29, 0, 18, DI, 0},
                                 {"Q", 1, 0, 176, 38, 0, 0, DO, 0},
                                 {"/Q", 1, 0, 176, 74, 0, 0, DO, 1}};
constexpr PinGroup kJkffPins[] = {{"S J CP K R", 5, 0, 43, 29, 0, 18, DI, 0},
                                  {"Q", 1, 0, 176, 38, 0, 0, DO, 0},
                                  {"/Q", 1, 0, 176, 92, 0, 0, DO, 1}};
constexpr PinGroup kExpanderPins[] = {
    {"D#", 8, 0, 6, 14, 0, 13, DI, 0},    {"A#", 3, 0, 6, 136, 0, 13, DI, 0},
    {"CP", 1, 0, 6, 193, 0, 0, DI, 0},    {"QA#", 8, 0, 56, 14, 0, 13, DO, 0},
    {"QB#", 8, 0, 96, 14, 0, 13, DO, 0},  {"QC#", 8, 0, 136, 14, 0, 13, DO, 0},
    {"QD#", 8, 0, 176, 14, 0, 13, DO, 0}, {"QE#", 8, 0, 56, 136, 0, 13, DO, 0},
    {"QF#", 8, 0, 96, 136, 0, 13, DO, 0}, {"QG#", 8, 0, 136, 136, 0, 13, DO, 0},
    {"QH#", 8, 0, 176, 136, 0, 13, DO, 0}};
constexpr PinGroup kMat16Pins[] = {{"R#", 16, 0, 236, 23, 0, 13, DI, 0},
                                   {"C#", 16, 0, 23, 236, 13, 0, DI, 0}};
constexpr PinGroup kMat32Pins[] = {{"R#", 32, 0, 285, 21, 0, 8, DI, 0},
                                   {"C#", 32, 0, 21, 285, 8, 0, DI, 0}};
constexpr PinGroup kVoltPins[] = {{"IN", 1, 0, 54, 85, 0, 0, K::SCOPE_IN, 0}};

using O = OwnerType;

std::vector<PinSpec> Expand(std::span<const PinGroup> groups) {
  std::vector<PinSpec> out;
  for (const PinGroup& g : groups) {
    std::string pattern = g.names;
    std::vector<std::string> listed;
    if (pattern.find('#') == std::string::npos) {
      std::istringstream in(pattern);
      for (std::string w; in >> w;) listed.push_back(w);
    }
    for (int i = 0; i < g.count; ++i) {
      std::string name;
      if (!listed.empty()) {
        name = i < static_cast<int>(listed.size()) ? listed[i] : pattern;
      } else {
        name = pattern;
        name.replace(name.find('#'), 1, std::to_string(g.first + i));
      }
      out.push_back({name, g.x + g.dx * i, g.y + g.dy * i, g.kind, g.level});
    }
  }
  return out;
}

}  // namespace

const std::array<KindSpec, kKindCount> kCatalogue = {{
    {"TSimuMotor", O::Motor, 1, 70, 73, kMotorPins, true, 2},
    {"TSimuResistance", O::Resistance, 2, 72, 179, kResistancePins, true, 0},
    {"TSimuLEDA", O::LEDA, 3, 62, 138, kLedAPins, true, 3},
    {"TSimuLEDB", O::LEDB, 24, 62, 154, kLedBPins, true, 2},
    {"TSimuAnNiuSwitch", O::AnNiuSwitch, 4, 64, 143, kButtonPins, true, 2},
    {"TSimuZhaDaoSwitch", O::ZhaDaoSwitch, 5, 105, 38, kToggle, true, 4},
    {"TSimuMCU", O::MCU, 6, 205, 264, kMcuPins, false, 0},
    {"TSimuVCC", O::VCC, 7, 36, 50, kVccPins, false, 0},
    {"TSimuGND", O::GND, 8, 50, 60, kGndPins, false, 0},
    {"TSimuSpeaker", O::Speaker, 9, 104, 74, kSpeakerPins, true, 0},
    {"TSimuKeypad", O::Keypad, 10, 260, 191, kKeypadPins, false, 0},
    {"TSimuMicphone", O::Micphone, 11, 114, 66, kMicPins, true, 0},
    {"TSimuServo", O::Servo, 12, 128, 144, kServoPins, false, 0},
    {"TSimuSegDispTwo", O::SegDispTwo, 13, 172, 142, kSeg2Pins, false, 0},
    {"TSimuSegDispSix", O::SegDispSix, 15, 389, 125, kSeg6Pins, false, 0},
    {"TSimuLCD1602", O::LCD1602, 16, 291, 119, kLcdPins, false, 0},
    {"TSimuOScopes", O::OScopes, 17, 117, 100, kScopePins, false, 0},
    {"TSimuAudioas", O::Audioas, 19, 80, 79, kAudioPins, false, 0},
    {"TSimuDAC8Bit", O::DAC8Bit, 18, 73, 140, kDacPins, false, 0},
    {"TSimuBitDisp", O::BitDisp, 14, 198, 90, kBarPins, false, 0},
    {"TSimuNOTGate", O::NOTGate, 20, 111, 79, kNotPins, true, 2},
    {"TSimuANDGate", O::ANDGate, 22, 111, 79, kGatePins, true, 2},
    {"TSimuORGate", O::ORGate, 23, 111, 79, kGatePins, true, 2},
    {"TSimuANDNGate", O::ANDNGate, 25, 111, 79, kGatePins, true, 2},
    {"TSimuORNGate", O::ORNGate, 26, 111, 79, kGatePins, true, 2},
    {"TSimuDFlipFlop", O::DFlipFlop, 27, 219, 105, kDffPins, true, 2},
    {"TSimuJKFlipFlop", O::JKFlipFlop, 28, 219, 123, kJkffPins, true, 2},
    {"TSimuOutExpander", O::OutExpander, 31, 201, 242, kExpanderPins, false, 0},
    {"TSimuDotMat1616", O::DotMat1616, 29, 282, 262, kMat16Pins, false, 0},
    {"TSimuDotMat3232", O::DotMat3232, 30, 331, 331, kMat32Pins, false, 0},
    {"TSimuVoMeter", O::VoMeter, 21, 109, 109, kVoltPins, false, 0},
}};

const std::vector<PinSpec>& KindSpec::pins() const {
  static const std::array<std::vector<PinSpec>, kKindCount> expanded = [] {
    std::array<std::vector<PinSpec>, kKindCount> a;
    for (size_t i = 0; i < kCatalogue.size(); ++i) a[i] = Expand(kCatalogue[i].pinGroups);
    return a;
  }();
  return expanded[static_cast<size_t>(ownerType)];
}

const KindSpec* KindByFileType(int fileType) {
  for (const KindSpec& k : kCatalogue)
    if (k.fileType == fileType) return &k;
  return nullptr;
}

const KindSpec* KindByClassName(std::string_view className) {
  for (const KindSpec& k : kCatalogue)
    if (className == k.className) return &k;
  return nullptr;
}

const char* PaletteGroupCaption(PaletteGroup g) {
  switch (g) {
    case PaletteGroup::Input:
      return "输入元件";
    case PaletteGroup::Output:
      return "输出元件";
    case PaletteGroup::Logic:
      return "逻辑电路";
    case PaletteGroup::Other:
      return "其它元件";
  }
  return "";
}

namespace {
constexpr PaletteGroup I = PaletteGroup::Input, OU = PaletteGroup::Output, L = PaletteGroup::Logic,
                       OT = PaletteGroup::Other;
}

// Slots follow the main window's order: motors, potentiometer, LED0-LED4, S1, S2,
// K0-K3, MCU, VCC, GND, speaker, keypad, microphone, servo, displays, matrices,
// LCD, instruments, DAC, bar, gates, flip-flops, expander, voltmeter.
const std::array<PaletteItem, kSlotCount> kPalette = {{
    {I, 15, "开关K0", O::ZhaDaoSwitch, "K0", 0, 10, 1},
    {I, 1, "开关K1", O::ZhaDaoSwitch, "K1", 0, 11, 2},
    {I, 2, "开关K2", O::ZhaDaoSwitch, "K2", 0, 12, 3},
    {I, 3, "开关K3", O::ZhaDaoSwitch, "K3", 0, 13, 4},
    {I, 4, "常开按钮S1", O::AnNiuSwitch, "S1", 1, 8, 1},
    {I, 5, "常闭按钮S2", O::AnNiuSwitch, "S2", 3, 9, 2},
    {I, 6, "可调电阻R", O::Resistance, "R", 2, 2, 0},
    {I, 19, "麦克风", O::Micphone, "Q3", 12, 19, 0},
    {I, 21, "4×4键盘", O::Keypad, "", 14, 18, 0},
    {OU, 7, "发光二极管LED0", O::LEDA, "LED0", 4, 3, 1},
    {OU, 8, "发光二极管LED1", O::LEDA, "LED1", 4, 4, 2},
    {OU, 9, "发光二极管LED2", O::LEDA, "LED2", 4, 5, 3},
    {OU, 34, "发光二极管LED3", O::LEDB, "LED3", 24, 6, 1},
    {OU, 35, "发光二极管LED4", O::LEDB, "LED4", 24, 7, 2},
    {OU, 10, "电机MOTOR1", O::Motor, "Motor1", 5, 0, 1},
    {OU, 11, "电机MOTOR2", O::Motor, "Motor2", 5, 1, 2},
    {OU, 16, "喇叭Y1", O::Speaker, "Y1", 9, 17, 0},
    {OU, 17, "2位数码管", O::SegDispTwo, "", 10, 21, 0},
    {OU, 18, "舵机", O::Servo, "", 11, 20, 0},
    {OU, 20, "8位发光二极管", O::BitDisp, "", 13, 29, 0},
    {OU, 22, "6位数码管", O::SegDispSix, "", 15, 22, 0},
    {OU, 23, "LCD1602", O::LCD1602, "", 16, 25, 0},
    {OU, 44, "LED点阵16x16", O::DotMat1616, "", 29, 23, 0},
    {OU, 45, "LED点阵32x32", O::DotMat3232, "", 30, 24, 0},
    {L, 27, "非门1", O::NOTGate, "NOT1", 20, 30, 1},
    {L, 28, "非门2", O::NOTGate, "NOT2", 20, 31, 2},
    {L, 30, "与门1", O::ANDGate, "AND1", 22, 32, 1},
    {L, 31, "与门2", O::ANDGate, "AND2", 22, 33, 2},
    {L, 32, "或门1", O::ORGate, "OR1", 23, 34, 1},
    {L, 33, "或门2", O::ORGate, "OR2", 23, 35, 2},
    {L, 36, "与非门1", O::ANDNGate, "NAND1", 25, 36, 1},
    {L, 37, "与非门2", O::ANDNGate, "NAND2", 25, 37, 2},
    {L, 38, "或非门1", O::ORNGate, "NOR1", 26, 38, 1},
    {L, 39, "或非门2", O::ORNGate, "NOR2", 26, 39, 2},
    {L, 40, "D触发器1", O::DFlipFlop, "D F/F 1", 27, 40, 1},
    {L, 41, "D触发器2", O::DFlipFlop, "D F/F 2", 27, 41, 2},
    {L, 42, "JK触发器1", O::JKFlipFlop, "JK F/F 1", 28, 42, 1},
    {L, 43, "JK触发器2", O::JKFlipFlop, "JK F/F 2", 28, 43, 2},
    {OT, 12, "电源正VCC", O::VCC, "", 6, 15, 0},
    {OT, 13, "电源负GND", O::GND, "", 7, 16, 0},
    {OT, 14, "单片机MCU", O::MCU, "", 8, 14, 0},
    {OT, 24, "示波器", O::OScopes, "", 17, 26, 0},
    {OT, 25, "DAC数模转换器", O::DAC8Bit, "", 18, 28, 0},
    // The form calls this item "音频分析"; the window renames it at start.
    {OT, 26, "单通道示波器", O::Audioas, "", 19, 27, 0},
    {OT, 29, "电压表", O::VoMeter, "", 21, 45, 0},
    {OT, 46, "输出扩展器", O::OutExpander, "", 31, 44, 0},
}};

const PaletteItem* PaletteByItem(int item) {
  for (const PaletteItem& p : kPalette)
    if (p.item == item) return &p;
  return nullptr;
}

const PaletteItem& PaletteBySlot(int slot) {
  static const std::array<const PaletteItem*, kSlotCount> bySlot = [] {
    std::array<const PaletteItem*, kSlotCount> a{};
    for (const PaletteItem& p : kPalette) a[p.slot] = &p;
    return a;
  }();
  return *bySlot.at(slot);
}

const PaletteItem* PaletteByModel(OwnerType type, int model) {
  for (const PaletteItem& p : kPalette)
    if (p.type == type && p.model == model) return &p;
  return nullptr;
}

const std::array<int8_t, kMcuChannelCount> kMcuChannels = {
    22, 23, 24, 25, 26, 27, 0,       // channels 0-6: PC0-PC5, PC6
    13, 14, 15, 16, 17, 18, 8,  9,   // port B bits 0-7
    22, 23, 24, 25, 26, 27, 0,  -1,  // port C bits 0-7 (no PC7)
    1,  2,  3,  4,  5,  10, 11, 12,  // port D bits 0-7
};

const char* McuPinName(int pinIndex) {
  const auto& pins = Kind(OwnerType::MCU).pins();
  return pinIndex >= 0 && pinIndex < static_cast<int>(pins.size()) ? pins[pinIndex].name.c_str()
                                                                   : "";
}

}  // namespace ovel
