// Statements that drive the microcontroller's pins: the robot motions on port D,
// MOTOR, LED, the direction and port registers, the five servos on port C, and the
// turtle-graphics words that are evaluated but drive nothing.
#pragma once

#include "basic/mcu_pins.h"
#include "basic/statement_context.h"

namespace ovel {

enum class Motion { Forward, Backward, LeftTurn, RightTurn, Stop };

// Writes a motion pattern to PD4..PD7 as digital outputs.
void WriteMotion(McuPins& pins, Motion motion);

// FD/BK/LT/RT: the X form sets the pattern and leaves it; a count n > 0 sets it and
// holds it for n ticks (timed action `kind`); other counts do nothing.
void MotionStatement(StatementContext& x, Motion motion, TimedKind kind);
void MotorStatement(StatementContext& x);      // MOTOR l,r
void LedStatement(StatementContext& x);        // LED n
void DirectionStatement(StatementContext& x);  // DDRB/DDRC/DDRD v
void PortStatement(StatementContext& x);       // PORTB/PORTC/PORTD v
// Everything beginning with S: STX, the servo statement, and the ignored SEW, SEPC,
// SEBG, SEXY.
void SStatement(StatementContext& x);
// TA/TR: the operand is evaluated for its side effects only.
void TurnIgnoredStatement(StatementContext& x);

}  // namespace ovel
