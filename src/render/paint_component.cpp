// The drawing dispatch: one painter per owner type code, looked up in a table; kinds
// added beside the built-in ones bring theirs with RegisterKind.
#include "render/paint_component.h"

#include <array>
#include <vector>

#include "kinds/registry.h"

#include "render/painters.h"

namespace ovel::render {
namespace {

// A row of the painter table: `type` serves the compile-time order check, `paint` is what
// PainterOf hands out.
struct Entry {
  OwnerType type;
  Painter paint;
};

// Indexed by owner type code; each entry names its type so that the order is checked.
constexpr std::array<Entry, kBuiltinKindCount> kPainters = {{
    {OwnerType::Motor, PaintAs<TSimuMotor, PaintTSimuMotor>},
    {OwnerType::Resistance, PaintAs<TSimuResistance, PaintTSimuResistance>},
    {OwnerType::LEDA, PaintAs<TSimuLEDA, PaintTSimuLEDA>},
    {OwnerType::LEDB, PaintAs<TSimuLEDB, PaintTSimuLEDB>},
    {OwnerType::AnNiuSwitch, PaintAs<TSimuAnNiuSwitch, PaintTSimuAnNiuSwitch>},
    {OwnerType::ZhaDaoSwitch, PaintAs<TSimuZhaDaoSwitch, PaintTSimuZhaDaoSwitch>},
    {OwnerType::MCU, PaintAs<TSimuMCU, PaintTSimuMCU>},
    {OwnerType::VCC, PaintAs<TSimuVCC, PaintTSimuVCC>},
    {OwnerType::GND, PaintAs<TSimuGND, PaintTSimuGND>},
    {OwnerType::Speaker, PaintAs<TSimuSpeaker, PaintTSimuSpeaker>},
    {OwnerType::Keypad, PaintAs<TSimuKeypad, PaintTSimuKeypad>},
    {OwnerType::Micphone, PaintAs<TSimuMicphone, PaintTSimuMicphone>},
    {OwnerType::Servo, PaintAs<TSimuServo, PaintTSimuServo>},
    {OwnerType::SegDispTwo, PaintAs<TSimuSegDispTwo, PaintTSimuSegDispTwo>},
    {OwnerType::SegDispSix, PaintAs<TSimuSegDispSix, PaintTSimuSegDispSix>},
    {OwnerType::LCD1602, PaintAs<TSimuLCD1602, PaintTSimuLCD1602>},
    {OwnerType::OScopes, PaintAs<TSimuOScopes, PaintTSimuOScopes>},
    {OwnerType::Audioas, PaintAs<TSimuAudioas, PaintTSimuAudioas>},
    {OwnerType::DAC8Bit, PaintAs<TSimuDAC8Bit, PaintTSimuDAC8Bit>},
    {OwnerType::BitDisp, PaintAs<TSimuBitDisp, PaintTSimuBitDisp>},
    {OwnerType::NOTGate, PaintAs<TSimuNOTGate, PaintTSimuNOTGate>},
    {OwnerType::ANDGate, PaintAs<TSimuANDGate, PaintTSimuANDGate>},
    {OwnerType::ORGate, PaintAs<TSimuORGate, PaintTSimuORGate>},
    {OwnerType::ANDNGate, PaintAs<TSimuANDNGate, PaintTSimuANDNGate>},
    {OwnerType::ORNGate, PaintAs<TSimuORNGate, PaintTSimuORNGate>},
    {OwnerType::DFlipFlop, PaintAs<TSimuDFlipFlop, PaintTSimuDFlipFlop>},
    {OwnerType::JKFlipFlop, PaintAs<TSimuJKFlipFlop, PaintTSimuJKFlipFlop>},
    {OwnerType::OutExpander, PaintAs<TSimuOutExpander, PaintTSimuOutExpander>},
    {OwnerType::DotMat1616, PaintAs<TSimuDotMat1616, PaintTSimuDotMat1616>},
    {OwnerType::DotMat3232, PaintAs<TSimuDotMat3232, PaintTSimuDotMat3232>},
    {OwnerType::VoMeter, PaintAs<TSimuVoMeter, PaintTSimuVoMeter>},
}};

// PainterOf indexes by code without looking at the row's type, so a misplaced row would draw one
// kind as another. With Motor and Resistance swapped, i = 0 finds code 1 and the build stops. A
// row missing at the end is caught as well: it is zero-filled, and its code 0 differs from its
// index.
constexpr bool InOwnerTypeOrder() {
  for (size_t i = 0; i < kPainters.size(); ++i)
    if (static_cast<size_t>(kPainters[i].type) != i) return false;
  return true;
}
static_assert(InOwnerTypeOrder(), "the painter table must follow the owner type codes");

// The painters of kinds added beside the built-in ones, by owner type code.
std::vector<Painter>& AddedPainters() {
  // Slots for codes 0 to 255, null where no painter is registered. The vector is built on first
  // use, so a registration made during static initialisation finds it ready.
  static std::vector<Painter> painters(256, nullptr);
  return painters;
}

// Built-in codes come first and take the constant table; higher ones index the added painters
// without a range check, so they must stay below 256. The result is null for an added code that
// has no painter.
Painter PainterOf(OwnerType type) {
  const auto i = static_cast<size_t>(type);
  return i < kPainters.size() ? kPainters[i].paint : AddedPainters()[i];
}

}  // namespace

bool RegisterKind(const KindInfo& kind, Painter paint) {
  // A missing painter is refused before the registry is touched, so no kind gets registered
  // without one. The painter is stored only once the registry accepts the kind, which keeps a
  // refused registration from replacing a painter already in place.
  if (!paint || !ovel::RegisterKind(kind)) return false;
  AddedPainters()[static_cast<size_t>(kind.row.ownerType)] = paint;
  return true;
}

void PaintComponent(Surface& s, const Component& component) {
  const Painter paint = PainterOf(component.type());
  // Without a painter nothing is drawn and the surface state is not touched.
  if (!paint) return;
  // Must precede the antialiasing switch, so that this change and those made by the painter fall
  // inside the saved scope.
  SavedState saved(s);
  s.SetAntialiasing(false);
  paint(s, component);
}

}  // namespace ovel::render
