#include "basic/evaluator.h"

#include <cmath>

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
    bool matched = false;
    const int16_t v = Builtin(c, matched);
    if (matched) return v;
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

// Built-in names are known by their first two or three letters alone; the rest of
// the name is skipped unread.
int16_t Evaluator::Builtin(char first, bool& matched) {
  const char second = Peek(1);
  const char third = Peek(2);
  matched = true;
  switch (first) {
    case 'A':
      if (second == 'D') {
        const char channel = Peek(3);
        Skip(4);
        return Adc(channel);
      }
      break;
    case 'C':
      if (second != 'O') break;
      if (third == 'S') {
        Skip(3);
        return SineTable(Wrap16(90 - int32_t{ParenOperand()}));
      }
      if (third == 'M') {
        Skip(7);
        return 0;
      }
      if (third == 'L') {
        Skip(6);
        return 0;
      }
      break;
    case 'H':
      if (second == 'O') {
        Skip(4);
        return static_cast<int16_t>(Now().hour);
      }
      break;
    case 'J':
      if (second == 'K') {
        Skip(3);
        return PinBits(third);
      }
      break;
    case 'L':
      if (second == 'P' && third == 'R') {
        Skip(3);
        return 0;
      }
      break;
    case 'M':
      if (second != 'I') break;
      if (third == 'C') {
        Skip(3);
        return env_.pins.ReadInput(ChannelPin(5)) ? 32 : 0;
      }
      if (third == 'N') {
        Skip(6);
        return static_cast<int16_t>(Now().minute);
      }
      break;
    case 'P':
      if (second == 'C') {
        Skip(3);
        return PinBits(third);
      }
      if (second == 'O') {
        const char port = Peek(4);
        Skip(5);
        return PortLatch(port);
      }
      if (second == 'I') {
        const char port = Peek(3);
        Skip(4);
        return PortInput(port);
      }
      break;
    case 'R':
      if (second == 'A') {
        Skip(3);
        if (third == 'N') {
          Skip(3);
          return Random(ParenOperand());
        }
        // RA0 .. RA9 give 0 .. 9; RAX and a name cut short by the end give 0.
        if (third == 'X' || third == '\0') return 0;
        return static_cast<int16_t>(static_cast<uint8_t>(third - '0'));
      }
      if (second == 'E') {
        Skip(4);
        return 0;
      }
      break;
    case 'S':
      if (second == 'I') {
        Skip(3);
        return SineTable(ParenOperand());
      }
      if (second == 'E') {
        Skip(6);
        return static_cast<int16_t>(Now().second);
      }
      break;
    default:
      break;
  }
  matched = false;
  return 0;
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
  const int port = PortOf(letter);
  if (port < 0) return 0;
  int16_t bits = 0;
  for (int bit = 0; bit < 8; ++bit) {
    const int pin = PortPin(port, bit);
    if (pin >= 0 && env_.pins.Latch(pin)) bits = static_cast<int16_t>(bits | (1 << bit));
  }
  return bits;
}

int16_t Evaluator::PortInput(char letter) {
  const int port = PortOf(letter);
  if (port < 0) return 0;
  int16_t bits = 0;
  for (int bit = 0; bit < 8; ++bit) {
    const int pin = PortPin(port, bit);
    if (pin >= 0 && env_.pins.ReadNet(pin)) bits = static_cast<int16_t>(bits | (1 << bit));
  }
  return bits;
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
