// The drawing dispatch: one painter per owner type code, looked up in a table.
#include "render/paint_component.h"

#include <array>

#include "render/painters.h"

namespace ovel::render {
namespace {

using Painter = void (*)(Surface&, const Component&);

template <typename T, void (*Paint)(Surface&, const T&)>
void Call(Surface& s, const Component& c) {
  Paint(s, static_cast<const T&>(c));
}

struct Entry {
  OwnerType type;
  Painter paint;
};

// Indexed by owner type code; each entry names its type so that the order is checked.
constexpr std::array<Entry, kKindCount> kPainters = {{
    {OwnerType::Motor, Call<TSimuMotor, PaintTSimuMotor>},
    {OwnerType::Resistance, Call<TSimuResistance, PaintTSimuResistance>},
    {OwnerType::LEDA, Call<TSimuLEDA, PaintTSimuLEDA>},
    {OwnerType::LEDB, Call<TSimuLEDB, PaintTSimuLEDB>},
    {OwnerType::AnNiuSwitch, Call<TSimuAnNiuSwitch, PaintTSimuAnNiuSwitch>},
    {OwnerType::ZhaDaoSwitch, Call<TSimuZhaDaoSwitch, PaintTSimuZhaDaoSwitch>},
    {OwnerType::MCU, Call<TSimuMCU, PaintTSimuMCU>},
    {OwnerType::VCC, Call<TSimuVCC, PaintTSimuVCC>},
    {OwnerType::GND, Call<TSimuGND, PaintTSimuGND>},
    {OwnerType::Speaker, Call<TSimuSpeaker, PaintTSimuSpeaker>},
    {OwnerType::Keypad, Call<TSimuKeypad, PaintTSimuKeypad>},
    {OwnerType::Micphone, Call<TSimuMicphone, PaintTSimuMicphone>},
    {OwnerType::Servo, Call<TSimuServo, PaintTSimuServo>},
    {OwnerType::SegDispTwo, Call<TSimuSegDispTwo, PaintTSimuSegDispTwo>},
    {OwnerType::SegDispSix, Call<TSimuSegDispSix, PaintTSimuSegDispSix>},
    {OwnerType::LCD1602, Call<TSimuLCD1602, PaintTSimuLCD1602>},
    {OwnerType::OScopes, Call<TSimuOScopes, PaintTSimuOScopes>},
    {OwnerType::Audioas, Call<TSimuAudioas, PaintTSimuAudioas>},
    {OwnerType::DAC8Bit, Call<TSimuDAC8Bit, PaintTSimuDAC8Bit>},
    {OwnerType::BitDisp, Call<TSimuBitDisp, PaintTSimuBitDisp>},
    {OwnerType::NOTGate, Call<TSimuNOTGate, PaintTSimuNOTGate>},
    {OwnerType::ANDGate, Call<TSimuANDGate, PaintTSimuANDGate>},
    {OwnerType::ORGate, Call<TSimuORGate, PaintTSimuORGate>},
    {OwnerType::ANDNGate, Call<TSimuANDNGate, PaintTSimuANDNGate>},
    {OwnerType::ORNGate, Call<TSimuORNGate, PaintTSimuORNGate>},
    {OwnerType::DFlipFlop, Call<TSimuDFlipFlop, PaintTSimuDFlipFlop>},
    {OwnerType::JKFlipFlop, Call<TSimuJKFlipFlop, PaintTSimuJKFlipFlop>},
    {OwnerType::OutExpander, Call<TSimuOutExpander, PaintTSimuOutExpander>},
    {OwnerType::DotMat1616, Call<TSimuDotMat1616, PaintTSimuDotMat1616>},
    {OwnerType::DotMat3232, Call<TSimuDotMat3232, PaintTSimuDotMat3232>},
    {OwnerType::VoMeter, Call<TSimuVoMeter, PaintTSimuVoMeter>},
}};

constexpr bool InOwnerTypeOrder() {
  for (size_t i = 0; i < kPainters.size(); ++i)
    if (static_cast<size_t>(kPainters[i].type) != i) return false;
  return true;
}
static_assert(InOwnerTypeOrder(), "the painter table must follow the owner type codes");

}  // namespace

void PaintComponent(Surface& s, const Component& component) {
  const auto i = static_cast<size_t>(component.type());
  if (i >= kPainters.size()) return;
  SavedState saved(s);
  s.SetAntialiasing(false);
  kPainters[i].paint(s, component);
}

}  // namespace ovel::render
