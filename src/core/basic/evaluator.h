// The expression evaluator: recursive descent straight over the prepared statement
// with one shared cursor. Every binary operator groups from the right, and bitwise
// AND/OR bind tighter than multiplication; programs written for this board rely on
// both. Values are 16-bit and wrap around.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "basic/clock_source.h"
#include "basic/mcu_pins.h"
#include "basic/statement_buffer.h"

namespace ovel {

// What an expression can read besides its own text.
struct EvalEnv {
  std::array<int16_t, 26>& variables;
  McuPins& pins;
  const LocalTimeSource& clock;
  const SeedSource& seed;
  ProgramRandom& random;
};

class Evaluator {
 public:
  Evaluator(const StatementBuffer& text, EvalEnv& env) : text_(text), env_(env) {}

  void SetCursor(size_t cursor) { cursor_ = cursor; }
  size_t cursor() const { return cursor_; }

  // One expression from the cursor; the cursor ends on the first character not used.
  // The evaluator never moves past the end of the text (the next terminator): a
  // name or parenthesis cut short by the end reads its missing characters as
  // nothing, and an operand missing altogether is 0.
  int16_t Evaluate() { return Equality(); }

 private:
  // Character k places after the cursor, or 0 when the text ends before it.
  char Peek(size_t k) const;
  void Skip(size_t n);

  int16_t Equality();
  int16_t Relation();
  int16_t RelationOrEqual();
  int16_t Sum();
  int16_t Product();
  int16_t Bitwise();
  int16_t Unary();
  int16_t Primary();

  int16_t Number();
  // A built-in name at the cursor (table in evaluator.cpp); false when none starts here.
  bool Builtin(char first, int16_t& value);
  int16_t ParenOperand();  // "(x)" after a function name

  // The built-ins' values. `arg` is the character the name's spelling marks as its
  // argument (a channel, a port letter), '\0' for names without one.
  int16_t Adc(char channel);
  int16_t Cosine(char);
  int16_t Zero(char);
  int16_t Hour(char);
  int16_t PinBits(char which);
  int16_t Microphone(char);
  int16_t Minute(char);
  int16_t PortLatch(char port);
  int16_t PortInput(char port);
  int16_t RandomNumber(char);
  int16_t DigitCode(char c);
  int16_t Sine(char);
  int16_t Second(char);

  int16_t Random(int16_t n);
  LocalTime Now() const;

  friend struct BuiltinTable;

  const StatementBuffer& text_;
  EvalEnv& env_;
  size_t cursor_ = 0;
};

// 16-bit two's-complement wrap of a wider result.
inline int16_t Wrap16(int32_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

}  // namespace ovel
