// One painter per component class. Each paints the body in body-local coordinates
// ((0, 0) is the body's top-left corner) on the surface it is given, reads the
// component's state and changes nothing. PaintComponent (paint_component.h) picks among
// them and keeps the surface's own state; called directly, a painter leaves its last pen
// and brush set.
#pragma once

#include <array>
#include <cstdint>

#include "circuit/displays.h"
#include "circuit/input_devices.h"
#include "circuit/logic.h"
#include "circuit/mcu.h"
#include "circuit/output_devices.h"
#include "modules/audioas.h"
#include "modules/lcd1602.h"
#include "modules/oscopes.h"
#include "render/surface/surface.h"

namespace ovel::render {

// Discrete components.
void PaintTSimuMotor(Surface& s, const TSimuMotor& c);
void PaintTSimuResistance(Surface& s, const TSimuResistance& c);
void PaintTSimuLEDA(Surface& s, const TSimuLEDA& c);
void PaintTSimuLEDB(Surface& s, const TSimuLEDB& c);
void PaintTSimuAnNiuSwitch(Surface& s, const TSimuAnNiuSwitch& c);
void PaintTSimuZhaDaoSwitch(Surface& s, const TSimuZhaDaoSwitch& c);
void PaintTSimuVCC(Surface& s, const TSimuVCC& c);
void PaintTSimuGND(Surface& s, const TSimuGND& c);
void PaintTSimuSpeaker(Surface& s, const TSimuSpeaker& c);
void PaintTSimuMicphone(Surface& s, const TSimuMicphone& c);
void PaintTSimuServo(Surface& s, const TSimuServo& c);
void PaintTSimuMCU(Surface& s, const TSimuMCU& c);
void PaintTSimuKeypad(Surface& s, const TSimuKeypad& c);

// Displays.
void PaintTSimuSegDispTwo(Surface& s, const TSimuSegDispTwo& c);
void PaintTSimuSegDispSix(Surface& s, const TSimuSegDispSix& c);
void PaintTSimuDotMat1616(Surface& s, const TSimuDotMat1616& c);
void PaintTSimuDotMat3232(Surface& s, const TSimuDotMat3232& c);
void PaintTSimuLCD1602(Surface& s, const TSimuLCD1602& c);
void PaintTSimuBitDisp(Surface& s, const TSimuBitDisp& c);

// The LCD's character cells from a dot image such as the module's `dots`:
// [cell][row][column], 0 dot off, 1 dot on, anything else ends the drawing of that
// cell (the cell is not shown).
using LcdDotImage = decltype(TSimuLCD1602::dots);
void PaintLcdDotImage(Surface& s, const LcdDotImage& dots);

// Instruments.
void PaintTSimuVoMeter(Surface& s, const TSimuVoMeter& c);
void PaintTSimuOScopes(Surface& s, const TSimuOScopes& c);
void PaintTSimuAudioas(Surface& s, const TSimuAudioas& c);
void PaintTSimuDAC8Bit(Surface& s, const TSimuDAC8Bit& c);

// Logic components.
void PaintTSimuNOTGate(Surface& s, const TSimuNOTGate& c);
void PaintTSimuANDGate(Surface& s, const TSimuANDGate& c);
void PaintTSimuORGate(Surface& s, const TSimuORGate& c);
void PaintTSimuANDNGate(Surface& s, const TSimuANDNGate& c);
void PaintTSimuORNGate(Surface& s, const TSimuORNGate& c);
void PaintTSimuDFlipFlop(Surface& s, const TSimuDFlipFlop& c);
void PaintTSimuJKFlipFlop(Surface& s, const TSimuJKFlipFlop& c);
void PaintTSimuOutExpander(Surface& s, const TSimuOutExpander& c);

}  // namespace ovel::render
