// Reading what the circuit shows, for the checks: components found by label or
// kind, their device state, the LCD's text, digits of a seven-segment display,
// dot-matrix rows and the microcontroller's pin levels.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "../session.h"
#include "circuit/circuit.h"
#include "circuit/component.h"

namespace ovelcli::scenario {

// The component with this label, or else the first of this class name
// (TSimuLCD1602, ...); null when there is none.
const ovel::Component* FindComponent(const ovel::Circuit& circuit, std::string_view labelOrClass);
inline const ovel::Component* FindComponent(Session& s, std::string_view labelOrClass) {
  return FindComponent(s.sim.circuit(), labelOrClass);
}
// Whether the component's state holds all of these fields: what a check that reads
// them asks of a device ("segments" for a seven-segment display).
bool HasFields(const ovel::Component& c, const std::vector<std::string>& fields);
// The first component whose state holds all of these fields.
const ovel::Component* FindWithFields(const ovel::Circuit& circuit,
                                      const std::vector<std::string>& fields);
// The labels of the components, for messages: "LED0, S1, K0".
std::string LabelList(const ovel::Circuit& circuit);

// 1 lit, 0 dark, -1 when the component is not an LED (its state has no "lit").
int LedLit(const ovel::Component& c);

// The device's state as the runner's JSON state shows it.
nlohmann::json DeviceState(const ovel::Component& c);

// The two lines of an LCD module as text, trailing spaces removed; a line the
// module does not show (the bottom one in one-line mode) is empty. Read from the
// module's state: the codes its cells show and their dots.
std::array<std::string, 2> LcdLines(const ovel::Component& lcd);

// A seven-segment digit read as a character: 0-9, A-F (b and d in lower case),
// '-' for G alone, ' ' for a dark digit, '?' for any other pattern; a lit decimal
// point adds '.'. `segments` holds '0'/'1' for A-G and DP.
std::string DigitText(std::string_view segments);
// The 8 segment letters that are lit ("ABC", with P for the decimal point).
std::string SegmentLetters(std::string_view segments);

// A dot-matrix row ("0110...") drawn with '#' for a lit and '.' for a dark pixel.
std::string MatrixRow(std::string_view bits);

// MCU pin name (PB0-PB7, PC0-PC6, PD0-PD7) to its pin index; -1 for another name.
int McuPinIndex(std::string_view name);
// The component's pin of this name (as the catalogue names them: A, K, PWM, IN1, ...);
// -1 when it has none.
int PinIndexByName(const ovel::Component& c, std::string_view name);
// The pin names of the component, for messages.
std::string PinNameList(const ovel::Component& c);

// The level on the net of the component's pin: 1, 0, or -1 when nothing drives it.
int PinLevel(Session& s, const ovel::Component& c, int pinIndex);
// Drivers on the net of the component's pin disagree: one drives high and another low,
// or a servo or motor pulse shares the net with another driver.
bool PinConflict(Session& s, const ovel::Component& c, int pinIndex);
// Whether the net of the component's pin could ever be in conflict: it holds two ports that
// may drive it (a microcontroller pin, an output of any kind) or a switch contact that may
// join it to another net. False for a pin that nothing but itself, or nothing at all, drives.
bool CanConflict(ovel::Circuit& circuit, const ovel::Component& c, int pinIndex);

}  // namespace ovelcli::scenario
