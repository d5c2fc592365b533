#include "basic/evaluator.h"

#include <array>
#include <cmath>
#include <string_view>

#include "basic/sine_table.h"

namespace ovel {
namespace {

constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
int16_t Truth(bool b) {
  return b ? kTrue : kFalse;
}

// The port named by its letter as bits 0..7, a bit set where `read` says so for its pin;
// 0 for any other letter.
template <typename Read>
int16_t PortBits(char letter, Read read) {
  const int port = PortOf(letter);
  if (port < 0) return 0;
  int bits = 0;
  ForEachPortPin(port, [&](int bit, int pin) {
    if (read(pin)) bits |= 1 << bit;
  });
  return static_cast<int16_t>(bits);
}

}  // namespace

char Evaluator::Peek(size_t k) const {
  for (size_t i = 0; i < k; ++i)
    if (text_.At(cursor_ + i) == '\0') return '\0';
  return text_.At(cursor_ + k);
}

void Evaluator::Skip(size_t n) {
  for (size_t i = 0; i < n && text_.At(cursor_) != '\0'; ++i) ++cursor_;
}

// Each level: left operand from the next tighter level; on one of its operators the
// right operand comes from this same level again, which groups chains from the right.
int16_t Evaluator::Equality() {
  const int16_t left = Relation();
  const char op = Peek(0);
  if (op != '=' && op != '#') return left;
  Skip(1);
  const int16_t right = Equality();
  return Truth(op == '=' ? left == right : left != right);
}

int16_t Evaluator::Relation() {
  const int16_t left = RelationOrEqual();
  const char op = Peek(0);
  if (op != '<' && op != '>') return left;
  Skip(1);
  const int16_t right = Relation();
  return Truth(op == '<' ? left < right : left > right);
}

int16_t Evaluator::RelationOrEqual() {
  const int16_t left = Sum();
  const char op = Peek(0);
  if (op != '!' && op != '$') return left;
  Skip(1);
  const int16_t right = RelationOrEqual();
  return Truth(op == '!' ? left >= right : left <= right);
}

int16_t Evaluator::Sum() {
  const int16_t left = Product();
  const char op = Peek(0);
  if (op != '+' && op != '-') return left;
  Skip(1);
  const int16_t right = Sum();
  return Wrap16(op == '+' ? int32_t{left} + right : int32_t{left} - right);
}

int16_t Evaluator::Product() {
  const int16_t left = Bitwise();
  const char op = Peek(0);
  if (op != '*' && op != '/') return left;
  Skip(1);
  const int16_t right = Product();
  if (op == '*') return Wrap16(int32_t{left} * right);
  // A zero divisor gives 0 rather than a fault; -32768 / -1 wraps back to -32768.
  if (right == 0) return 0;
  return Wrap16(int32_t{left} / right);
}

int16_t Evaluator::Bitwise() {
  const int16_t left = Unary();
  const char op = Peek(0);
  if (op != '|' && op != '}') return left;
  Skip(1);
  const int16_t right = Bitwise();
  return op == '|' ? static_cast<int16_t>(left | right) : static_cast<int16_t>(left & right);
}

int16_t Evaluator::Unary() {
  const char op = Peek(0);
  if (op == '-') {
    Skip(1);
    return Wrap16(-int32_t{Unary()});
  }
  if (op == '~') {
    Skip(1);
    return static_cast<int16_t>(~Unary());
  }
  return Primary();
}

int16_t Evaluator::Primary() {
  const char c = Peek(0);
  if (IsDigit(c)) return Number();
  if (c == '(') {
    Skip(1);
    const int16_t v = Equality();
    Skip(1);  // normally ")", whatever stands there
    return v;
  }
  if (IsUpper(c)) {
    if (int16_t v = 0; Builtin(c, v)) return v;
    Skip(1);
    return env_.variables[static_cast<size_t>(c - 'A')];
  }
  Skip(1);
  return 0;
}

int16_t Evaluator::Number() {
  uint32_t value = 0;  // accumulated in 32 bits, wrapping; the low 16 bits count
  if (Peek(0) == '0' && Peek(1) == 'x') {
    if (HexValue(Peek(2)) < 0) return 0;  // "0x" without a digit: nothing consumed
    Skip(2);
    for (int d; (d = HexValue(Peek(0))) >= 0; Skip(1))
      value = value * 16 + static_cast<uint32_t>(d);
  } else if (Peek(0) == '0') {
    Skip(1);
    for (char c; (c = Peek(0)) >= '0' && c <= '7'; Skip(1))
      value = value * 8 + static_cast<uint32_t>(c - '0');
  } else {
    for (char c; IsDigit(c = Peek(0)); Skip(1)) value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

int16_t Evaluator::ParenOperand() {
  Skip(1);  // "("
  const int16_t v = Equality();
  Skip(1);  // ")"
  return v;
}

// The built-in names. Each is recognised by its first two or three letters alone; the
// rest of its spelling is skipped unread, so `spelling` says how many characters the name
// takes. In a spelling, 'n' marks the argument character handed to the handler (a channel
// digit, a port letter) and '?' a character skipped without being read. The table is in
// order of first letter, and a longer recognised prefix comes before a shorter one that
// starts it (RAN before RA).
struct BuiltinTable {
  struct Name {
    std::string_view recognisedBy;
    std::string_view spelling;
    int16_t (Evaluator::*value)(char arg);
  };
  static constexpr std::array<Name, 17> kNames = {{
      {"AD", "ADCn", &Evaluator::Adc},       // ADC0 .. ADC5
      {"COS", "COS", &Evaluator::Cosine},    // COS(x)
      {"COM", "COM????", &Evaluator::Zero},  // a 7-letter name beginning COM
      {"COL", "COLOR?", &Evaluator::Zero},   // COLOR and one more character
      {"HO", "HOUR", &Evaluator::Hour},
      {"JK", "JKn", &Evaluator::PinBits},  // JK0 .. JK5, JKX, as PCn
      {"LPR", "LPR", &Evaluator::Zero},
      {"MIC", "MIC", &Evaluator::Microphone},
      {"MIN", "MINUTE", &Evaluator::Minute},
      {"PC", "PCn", &Evaluator::PinBits},           // PC0 .. PC5, PCX
      {"PO", "PORTn", &Evaluator::PortLatch},       // PORTB, PORTC, PORTD
      {"PI", "PINn", &Evaluator::PortInput},        // PINB, PINC, PIND
      {"RAN", "RANDOM", &Evaluator::RandomNumber},  // RANDOM(n)
      {"RA", "RAn", &Evaluator::DigitCode},         // RA0 .. RA9, RAX
      {"RE", "RE??", &Evaluator::Zero},             // a 4-letter name beginning RE
      {"SI", "SIN", &Evaluator::Sine},              // SIN(x)
      {"SE", "SECOND", &Evaluator::Second},
  }};
};

namespace {

// Per capital letter, the first table entry starting with it and one past the last.
struct LetterRange {
  uint8_t begin = 0;
  uint8_t end = 0;
};

constexpr std::array<LetterRange, 26> BuiltinsByFirstLetter() {
  std::array<LetterRange, 26> ranges{};
  const auto& names = BuiltinTable::kNames;
  for (size_t i = 0; i < names.size(); ++i) {
    LetterRange& r = ranges[static_cast<size_t>(names[i].recognisedBy[0] - 'A')];
    if (r.begin == r.end) r.begin = static_cast<uint8_t>(i);
    r.end = static_cast<uint8_t>(i + 1);
  }
  return ranges;
}
constexpr std::array<LetterRange, 26> kBuiltinsByFirstLetter = BuiltinsByFirstLetter();

constexpr bool BuiltinTableWellFormed() {
  const auto& names = BuiltinTable::kNames;
  for (size_t i = 0; i < names.size(); ++i) {
    const BuiltinTable::Name& n = names[i];
    if (n.recognisedBy.empty() || n.recognisedBy[0] < 'A' || n.recognisedBy[0] > 'Z' ||
        !n.spelling.starts_with(n.recognisedBy) || n.spelling.find('n') != n.spelling.rfind('n'))
      return false;
    if (i > 0 && names[i - 1].recognisedBy[0] > n.recognisedBy[0]) return false;
    for (size_t j = 0; j < i; ++j)  // an earlier entry must not hide a later one
      if (n.recognisedBy.starts_with(names[j].recognisedBy)) return false;
  }
  return true;
}
static_assert(BuiltinTableWellFormed(),
              "built-in names: sorted by first letter, longer prefixes first, one argument");

}  // namespace

bool Evaluator::Builtin(char first, int16_t& value) {
  const LetterRange range = kBuiltinsByFirstLetter[static_cast<size_t>(first - 'A')];
  for (size_t i = range.begin; i < range.end; ++i) {
    const BuiltinTable::Name& name = BuiltinTable::kNames[i];
    bool recognised = true;
    for (size_t k = 1; k < name.recognisedBy.size() && recognised; ++k)
      recognised = Peek(k) == name.recognisedBy[k];
    if (!recognised) continue;
    const size_t argAt = name.spelling.find('n');
    const char arg = argAt == std::string_view::npos ? '\0' : Peek(argAt);
    Skip(name.spelling.size());
    value = (this->*name.value)(arg);
    return true;
  }
  return false;
}

int16_t Evaluator::Cosine(char) {
  return SineTable(Wrap16(90 - int32_t{ParenOperand()}));
}

int16_t Evaluator::Sine(char) {
  return SineTable(ParenOperand());
}

int16_t Evaluator::Zero(char) {
  return 0;
}

int16_t Evaluator::Hour(char) {
  return static_cast<int16_t>(Now().hour);
}

int16_t Evaluator::Minute(char) {
  return static_cast<int16_t>(Now().minute);
}

int16_t Evaluator::Second(char) {
  return static_cast<int16_t>(Now().second);
}

int16_t Evaluator::Microphone(char) {
  return env_.pins.ReadInput(ChannelPin(5)) ? 32 : 0;
}

int16_t Evaluator::RandomNumber(char) {
  return Random(ParenOperand());
}

// RA0 .. RA9 give 0 .. 9; RAX and a name cut short by the end give 0.
int16_t Evaluator::DigitCode(char c) {
  if (c == 'X' || c == '\0') return 0;
  return static_cast<int16_t>(static_cast<uint8_t>(c - '0'));
}

// PCn / JKn: 2^n when input PCn reads 1; PCX / JKX: PC0..PC4 as bits 0..4.
int16_t Evaluator::PinBits(char which) {
  if (which >= '0' && which <= '5') {
    const int n = which - '0';
    return env_.pins.ReadInput(ChannelPin(n)) ? static_cast<int16_t>(1 << n) : 0;
  }
  if (which != 'X') return 0;
  // All five become inputs before any is read, so the reads see the same circuit.
  for (int n = 0; n < 5; ++n) env_.pins.ReadInput(ChannelPin(n));
  int16_t bits = 0;
  for (int n = 0; n < 5; ++n)
    if (env_.pins.ReadNet(ChannelPin(n))) bits = static_cast<int16_t>(bits | (1 << n));
  return bits;
}

int16_t Evaluator::PortLatch(char letter) {
  return PortBits(letter, [&](int pin) { return env_.pins.Latch(pin) != 0; });
}

int16_t Evaluator::PortInput(char letter) {
  return PortBits(letter, [&](int pin) { return env_.pins.ReadNet(pin) != 0; });
}

int16_t Evaluator::Adc(char channel) {
  const int n = channel - '0';
  if (n < 0 || n > 5) return 0;
  const double v = env_.pins.ReadAnalogInput(ChannelPin(n));
  const double scaled = std::nearbyint(v * 1023.0);
  if (!(scaled > 0.0)) return 0;
  return static_cast<int16_t>(scaled > 1023.0 ? 1023 : scaled);
}

LocalTime Evaluator::Now() const {
  return env_.clock ? env_.clock() : LocalTime{};
}

int16_t Evaluator::Random(int16_t n) {
  if (n <= 0) return 0;
  env_.random.Seed(env_.seed ? env_.seed() : 0);
  return static_cast<int16_t>(env_.random.Draw(n));
}

}  // namespace ovel
