/*
 * Turns the circuit's present state into plain values that checks can compare and messages can
 * print. Device values come from a JSON dump that the component makes of its own state, taken anew
 * on each call, so they are a snapshot and not a live view. Pin values come from the nets instead.
 * Lookups that find nothing answer null or -1, which a caller has to test before using the result.
 */
#include "probes.h"

#include <algorithm>

#include "basic/mcu_pins.h"

namespace ovelcli::scenario {

// A label wins over a class name wherever it stands in the list: the first class match is only
// remembered, and the search goes on in case a later component carries the text as its label.
const ovel::Component* FindComponent(const ovel::Circuit& circuit, std::string_view labelOrClass) {
  const ovel::Component* byClass = nullptr;
  for (const auto& c : circuit.components()) {
    if (!c->label.empty() && c->label == labelOrClass) return c.get();
    if (!byClass && labelOrClass == c->className()) byClass = c.get();
  }
  return byClass;
}

// Dumps the state once and tests all fields against it. An empty list of fields holds for any
// component.
bool HasFields(const ovel::Component& c, const std::vector<std::string>& fields) {
  const nlohmann::json state = DeviceState(c);
  return std::all_of(fields.begin(), fields.end(),
                     [&](const std::string& f) { return state.contains(f); });
}

const ovel::Component* FindWithFields(const ovel::Circuit& circuit,
                                      const std::vector<std::string>& fields) {
  for (const auto& c : circuit.components())
    if (HasFields(*c, fields)) return c.get();
  return nullptr;
}

std::string LabelList(const ovel::Circuit& circuit) {
  std::string list;
  for (const auto& c : circuit.components())
    if (!c->label.empty()) list += (list.empty() ? "" : ", ") + c->label;
  return list.empty() ? "none" : list;
}

nlohmann::json DeviceState(const ovel::Component& c) {
  nlohmann::json j;
  c.DumpState(j);
  return j;
}

int LedLit(const ovel::Component& c) {
  const nlohmann::json state = DeviceState(c);
  const auto lit = state.find("lit");
  if (lit == state.end()) return -1;
  // The field may be a boolean or a number; any number other than 0 counts as lit.
  return lit->is_boolean() ? lit->get<bool>() : lit->get<int>() != 0;
}

namespace {

// The character generator's code as UTF-8: ASCII with the yen sign and two arrows,
// half-width katakana, the full block; blank patterns as spaces, the rest as '?'.
std::string LcdChar(int code) {
  // These four codes come before the ranges because 0x5C would otherwise pass as an ASCII
  // backslash.
  if (code == 0x5C) return "¥";
  if (code == 0x7E) return "→";
  if (code == 0x7F) return "←";
  if (code == 0xFF) return "█";
  if (code >= 0x20 && code < 0x7E) return std::string(1, static_cast<char>(code));
  if (code >= 0xA1 && code <= 0xDF) {
    // U+FF61 onwards, in the same order as JIS X 0201.
    const int u = 0xFF61 + (code - 0xA1);
    std::string out;
    // Three-byte UTF-8: code 0xB1 gives U+FF71, which becomes EF BD B1.
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
    return out;
  }
  const bool blank =
      (code >= 0x08 && code < 0x20) || (code >= 0x80 && code <= 0xA0) || code == 0xFE;
  return blank ? " " : "?";
}

}  // namespace

std::array<std::string, 2> LcdLines(const ovel::Component& lcd) {
  const nlohmann::json state = DeviceState(lcd);
  const nlohmann::json codes = state.value("shownCodes", nlohmann::json::array());
  const nlohmann::json dots = state.value("dots", nlohmann::json::array());
  // The codes of both lines lie in one array, the top line first. With 32 codes a line has 16
  // cells, and cell 3 of the bottom line is at 16 + 3 = 19.
  const size_t lineCells = codes.size() / 2;
  std::array<std::string, 2> lines;
  for (size_t line = 0; line < 2; ++line) {
    std::string& text = lines[line];
    for (size_t k = 0; k < lineCells; ++k) {
      const size_t cell = line * lineCells + k;
      // A cell whose dots read '2' is not shown, nor is the rest of its line.
      if (cell < dots.size() && dots[cell].get<std::string>().starts_with('2')) break;
      text += LcdChar(codes[cell].get<int>() & 0xFF);
    }
    // On a line of spaces find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
  }
  return lines;
}

// "11000001" gives "ABP"; characters past the eighth are ignored.
std::string SegmentLetters(std::string_view segments) {
  static constexpr char kLetters[] = "ABCDEFGP";
  std::string out;
  for (size_t i = 0; i < segments.size() && i < 8; ++i)
    if (segments[i] == '1') out += kLetters[i];
  return out;
}

// The first seven characters select the digit and the eighth adds the point: "01100001" sets bits
// 1 and 2, which is 0x06, and reads as "1.". Missing characters count as dark segments.
std::string DigitText(std::string_view segments) {
  // Segment patterns A..G as bits 0..6.
  static constexpr struct {
    // 7 and 9 are listed twice, since a 7 may be drawn with segment F and a 9 without segment D.
    int bits;
    char ch;
  } kDigits[] = {{0x3F, '0'}, {0x06, '1'}, {0x5B, '2'}, {0x4F, '3'}, {0x66, '4'},
                 {0x6D, '5'}, {0x7D, '6'}, {0x07, '7'}, {0x27, '7'}, {0x7F, '8'},
                 {0x6F, '9'}, {0x67, '9'}, {0x77, 'A'}, {0x7C, 'b'}, {0x39, 'C'},
                 {0x5E, 'd'}, {0x79, 'E'}, {0x71, 'F'}, {0x40, '-'}, {0x00, ' '}};
  int bits = 0;
  for (size_t i = 0; i < segments.size() && i < 7; ++i)
    if (segments[i] == '1') bits |= 1 << i;
  char ch = '?';
  for (const auto& d : kDigits)
    if (d.bits == bits) {
      ch = d.ch;
      break;
    }
  std::string out(1, ch);
  if (segments.size() > 7 && segments[7] == '1') out += '.';
  return out;
}

std::string MatrixRow(std::string_view bits) {
  std::string out(bits);
  for (char& c : out) c = c == '1' ? '#' : '.';
  return out;
}

// "PB5" splits into port letter B and bit 5. The length test comes first, so the three characters
// can be read without further checks.
int McuPinIndex(std::string_view name) {
  if (name.size() != 3 || name[0] != 'P') return -1;
  const int port = ovel::PortOf(name[1]);
  const int bit = name[2] - '0';
  if (port < 0 || bit < 0 || bit > 7) return -1;
  return ovel::PortPin(port, bit);
}

int PinIndexByName(const ovel::Component& c, std::string_view name) {
  const auto& pins = c.kindSpec().pins();
  for (size_t i = 0; i < pins.size(); ++i)
    if (pins[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string PinNameList(const ovel::Component& c) {
  std::vector<std::string> names;  // each once: the MCU has two GND pins
  for (const ovel::PinSpec& p : c.kindSpec().pins())
    if (std::find(names.begin(), names.end(), p.name) == names.end()) names.push_back(p.name);
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list.empty() ? "none" : list;
}

int PinLevel(Session& s, const ovel::Component& c, int pinIndex) {
  return s.sim.circuit().nets().ReadPin(c.port(pinIndex));
}

// The net's own classification decides first. Otherwise the outputs on the net are compared one by
// one: an analog output counts as high from 0.5 up, and a single high output beside a single low
// one is enough.
bool PinConflict(Session& s, const ovel::Component& c, int pinIndex) {
  ovel::Nets& nets = s.sim.circuit().nets();
  const ovel::TSimuPortInfo& port = c.port(pinIndex);
  if (nets.ClassifyNet(port).kind == ovel::SignalKind::Conflict) return true;
  bool high = false, low = false;
  for (const ovel::TSimuPortInfo* p : nets.Members(port)) {
    if (p->kind == ovel::PortKind::DIGITAL_OUT) (p->level >= 1 ? high : low) = true;
    if (p->kind == ovel::PortKind::ANALOG_OUT) (p->analog >= 0.5 ? high : low) = true;
  }
  return high && low;
}

// Judges by the kinds of the ports, not by their present levels. A port of the microcontroller
// counts as a driver even while it is an input, because the program may turn it into an output.
bool CanConflict(ovel::Circuit& circuit, const ovel::Component& c, int pinIndex) {
  int drivers = 0;
  for (const ovel::TSimuPortInfo* p : circuit.nets().Members(c.port(pinIndex))) {
    // A port with a partner may be joined to another net later, so the drivers counted here would
    // not settle the question.
    if (p->partners[0] >= 0) return true;
    using K = ovel::PortKind;
    const bool input = p->kind == K::ANALOG_IN || p->kind == K::DIGITAL_IN ||
                       p->kind == K::SERVO_PWM_IN || p->kind == K::MOTOR_PWM_IN ||
                       p->kind == K::SCOPE_IN;
    if (p->owner == circuit.mcu() || !input) ++drivers;
  }
  return drivers >= 2;
}

}  // namespace ovelcli::scenario
