// The one list of the built-in kinds: a new kind is one line here (its descriptor is
// beside its class).
#include "kinds/builtin_kinds.h"

#include <array>

#include "circuit/displays.h"
#include "circuit/input_devices.h"
#include "circuit/logic.h"
#include "circuit/mcu.h"
#include "circuit/output_devices.h"
#include "modules/audioas.h"
#include "modules/lcd1602.h"
#include "modules/oscopes.h"

namespace ovel {
namespace {

// Indexed by owner type code (the registry checks the order when it starts).
constexpr std::array<const KindInfo*, kBuiltinKindCount> kBuiltin = {
    &TSimuMotor::kKind,         // 0
    &TSimuResistance::kKind,    // 1
    &TSimuLEDA::kKind,          // 2
    &TSimuLEDB::kKind,          // 3
    &TSimuAnNiuSwitch::kKind,   // 4
    &TSimuZhaDaoSwitch::kKind,  // 5
    &TSimuMCU::kKind,           // 6
    &TSimuVCC::kKind,           // 7
    &TSimuGND::kKind,           // 8
    &TSimuSpeaker::kKind,       // 9
    &TSimuKeypad::kKind,        // 10
    &TSimuMicphone::kKind,      // 11
    &TSimuServo::kKind,         // 12
    &TSimuSegDispTwo::kKind,    // 13
    &TSimuSegDispSix::kKind,    // 14
    &TSimuLCD1602::kKind,       // 15
    &TSimuOScopes::kKind,       // 16
    &TSimuAudioas::kKind,       // 17
    &TSimuDAC8Bit::kKind,       // 18
    &TSimuBitDisp::kKind,       // 19
    &TSimuNOTGate::kKind,       // 20
    &TSimuANDGate::kKind,       // 21
    &TSimuORGate::kKind,        // 22
    &TSimuANDNGate::kKind,      // 23
    &TSimuORNGate::kKind,       // 24
    &TSimuDFlipFlop::kKind,     // 25
    &TSimuJKFlipFlop::kKind,    // 26
    &TSimuOutExpander::kKind,   // 27
    &TSimuDotMat1616::kKind,    // 28
    &TSimuDotMat3232::kKind,    // 29
    &TSimuVoMeter::kKind,       // 30
};

}  // namespace

std::span<const KindInfo* const> BuiltinKinds() {
  return kBuiltin;
}

}  // namespace ovel
