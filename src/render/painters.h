// One painter per component class. Each paints the body in body-local coordinates
// ((0, 0) is the body's top-left corner) with the painter it is given, reads the
// component's state and changes nothing. PaintComponent (render.h) picks among them
// and keeps the painter's own state; called directly, a painter leaves its last pen,
// brush and font set.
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

class QPainter;

namespace ovel::render {

// Discrete components.
void PaintTSimuMotor(QPainter& p, const TSimuMotor& c);
void PaintTSimuResistance(QPainter& p, const TSimuResistance& c);
void PaintTSimuLEDA(QPainter& p, const TSimuLEDA& c);
void PaintTSimuLEDB(QPainter& p, const TSimuLEDB& c);
void PaintTSimuAnNiuSwitch(QPainter& p, const TSimuAnNiuSwitch& c);
void PaintTSimuZhaDaoSwitch(QPainter& p, const TSimuZhaDaoSwitch& c);
void PaintTSimuVCC(QPainter& p, const TSimuVCC& c);
void PaintTSimuGND(QPainter& p, const TSimuGND& c);
void PaintTSimuSpeaker(QPainter& p, const TSimuSpeaker& c);
void PaintTSimuMicphone(QPainter& p, const TSimuMicphone& c);
void PaintTSimuServo(QPainter& p, const TSimuServo& c);
void PaintTSimuMCU(QPainter& p, const TSimuMCU& c);
void PaintTSimuKeypad(QPainter& p, const TSimuKeypad& c);

// Displays.
void PaintTSimuSegDispTwo(QPainter& p, const TSimuSegDispTwo& c);
void PaintTSimuSegDispSix(QPainter& p, const TSimuSegDispSix& c);
void PaintTSimuDotMat1616(QPainter& p, const TSimuDotMat1616& c);
void PaintTSimuDotMat3232(QPainter& p, const TSimuDotMat3232& c);
void PaintTSimuLCD1602(QPainter& p, const TSimuLCD1602& c);
void PaintTSimuBitDisp(QPainter& p, const TSimuBitDisp& c);

// The LCD's character cells from a dot image such as the module's `dots`:
// [cell][row][column], 0 dot off, 1 dot on, anything else ends the drawing of that
// cell (the cell is not shown).
using LcdDotImage = decltype(TSimuLCD1602::dots);
void PaintLcdDotImage(QPainter& p, const LcdDotImage& dots);

// Instruments.
void PaintTSimuVoMeter(QPainter& p, const TSimuVoMeter& c);
void PaintTSimuOScopes(QPainter& p, const TSimuOScopes& c);
void PaintTSimuAudioas(QPainter& p, const TSimuAudioas& c);
void PaintTSimuDAC8Bit(QPainter& p, const TSimuDAC8Bit& c);

// Logic components.
void PaintTSimuNOTGate(QPainter& p, const TSimuNOTGate& c);
void PaintTSimuANDGate(QPainter& p, const TSimuANDGate& c);
void PaintTSimuORGate(QPainter& p, const TSimuORGate& c);
void PaintTSimuANDNGate(QPainter& p, const TSimuANDNGate& c);
void PaintTSimuORNGate(QPainter& p, const TSimuORNGate& c);
void PaintTSimuDFlipFlop(QPainter& p, const TSimuDFlipFlop& c);
void PaintTSimuJKFlipFlop(QPainter& p, const TSimuJKFlipFlop& c);
void PaintTSimuOutExpander(QPainter& p, const TSimuOutExpander& c);

}  // namespace ovel::render
