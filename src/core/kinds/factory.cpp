#include "kinds/factory.h"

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

template <typename T>
std::unique_ptr<Component> Make() {
  return std::make_unique<T>();
}

using Maker = std::unique_ptr<Component> (*)();

// Indexed by owner type code.
constexpr std::array<Maker, kKindCount> kMakers = {
    Make<TSimuMotor>,       Make<TSimuResistance>,   Make<TSimuLEDA>,       Make<TSimuLEDB>,
    Make<TSimuAnNiuSwitch>, Make<TSimuZhaDaoSwitch>, Make<TSimuMCU>,        Make<TSimuVCC>,
    Make<TSimuGND>,         Make<TSimuSpeaker>,      Make<TSimuKeypad>,     Make<TSimuMicphone>,
    Make<TSimuServo>,       Make<TSimuSegDispTwo>,   Make<TSimuSegDispSix>, Make<TSimuLCD1602>,
    Make<TSimuOScopes>,     Make<TSimuAudioas>,      Make<TSimuDAC8Bit>,    Make<TSimuBitDisp>,
    Make<TSimuNOTGate>,     Make<TSimuANDGate>,      Make<TSimuORGate>,     Make<TSimuANDNGate>,
    Make<TSimuORNGate>,     Make<TSimuDFlipFlop>,    Make<TSimuJKFlipFlop>, Make<TSimuOutExpander>,
    Make<TSimuDotMat1616>,  Make<TSimuDotMat3232>,   Make<TSimuVoMeter>,
};

}  // namespace

std::unique_ptr<Component> CreateComponent(OwnerType type) {
  return kMakers.at(static_cast<size_t>(type))();
}

}  // namespace ovel
