#include "basic/device_statements.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace ovel {
namespace {

constexpr int kPD4 = 5, kPD5 = 10, kPD6 = 11, kPD7 = 12;  // the two motor bridges

// One bridge: a positive speed drives the b-pin, zero or negative the a-pin, the
// other pin held low.
void WriteBridge(McuPins& pins, int a, int b, int16_t speed) {
  const double v = std::clamp<int>(speed, -255, 255) / 255.0;
  if (v > 0) {
    pins.Digital(a, 0);
    pins.Motor(b, std::abs(v));
  } else {
    pins.Motor(a, std::abs(v));
    pins.Digital(b, 0);
  }
}

// Evaluates the text before the next comma from the cursor, ending the text at the
// comma; false (cursor unchanged) when no comma follows.
bool ValueBeforeComma(StatementContext& x, size_t& cursor, int16_t& value) {
  const size_t comma = x.s.Find(",", cursor);
  if (comma == std::string_view::npos) return false;
  x.s.Terminate(comma);
  value = x.EvalAt(cursor);
  cursor = comma + 1;
  return true;
}

void ServoStatement(StatementContext& x) {
  constexpr int kServos = 5;
  std::array<int16_t, kServos> values{};
  int read = 0;
  size_t cursor = 6;
  for (int k = 0; k < kServos; ++k) {
    int16_t v = 0;
    if (!ValueBeforeComma(x, cursor, v)) continue;
    values[static_cast<size_t>(k)] = std::min<int16_t>(v, 18);
    read = k + 1;  // values are read in order, so the read ones are a prefix
  }
  if (x.s.At(5) == 'X') {
    for (int k = 0; k < 3; ++k)
      if (size_t comma = x.s.Find(",", cursor); comma != std::string_view::npos) cursor = comma + 1;
  }
  x.EvalAt(cursor);
  // A servo whose value was never read keeps its pin as it is.
  for (int k = 0; k < read; ++k) x.pins.Servo(ChannelPin(k), values[static_cast<size_t>(k)] / 18.0);
}

void IgnoredPair(StatementContext& x) {
  const size_t comma = x.s.Find(",", 5);
  if (comma == std::string_view::npos) return;
  x.s.Terminate(comma);
  x.EvalAt(5);
  x.EvalAt(comma + 1);
}

}  // namespace

void WriteMotion(McuPins& pins, Motion motion) {
  // Levels for PD4, PD5, PD6, PD7.
  static constexpr std::array<std::array<int, 4>, 5> kPatterns = {{
      {0, 1, 0, 1},  // forward
      {1, 0, 1, 0},  // backward
      {1, 0, 0, 1},  // left turn
      {0, 1, 1, 0},  // right turn
      {0, 0, 0, 0},  // stop
  }};
  const auto& p = kPatterns[static_cast<size_t>(motion)];
  pins.Digital(kPD4, p[0]);
  pins.Digital(kPD5, p[1]);
  pins.Digital(kPD6, p[2]);
  pins.Digital(kPD7, p[3]);
}

void MotionStatement(StatementContext& x, Motion motion, TimedKind kind) {
  if (x.s.At(2) == 'X') {
    WriteMotion(x.pins, motion);
    return;
  }
  const int16_t n = x.EvalAt(2);
  if (n <= 0) return;
  WriteMotion(x.pins, motion);
  x.StartTimed(kind, n);
}

void MotorStatement(StatementContext& x) {
  const size_t comma = x.s.Find(",", 5);
  if (comma == std::string_view::npos) return;
  x.s.Terminate(comma);
  const int16_t left = x.EvalAt(5);
  const int16_t right = x.EvalAt(comma + 1);
  WriteBridge(x.pins, kPD4, kPD5, left);
  WriteBridge(x.pins, kPD6, kPD7, right);
}

void LedStatement(StatementContext& x) {
  const int16_t n = x.EvalAt(3);
  for (int bit = 0; bit < 3; ++bit) x.pins.Digital(PortPin(kPortB, bit), (n >> bit) & 1);
}

void DirectionStatement(StatementContext& x) {
  const int16_t v = x.EvalAt(4);
  const int port = PortOf(x.s.At(3));
  if (port < 0) return;
  ForEachPortPin(port, [&](int bit, int pin) { x.pins.Direction(pin, (v >> bit) & 1); });
}

void PortStatement(StatementContext& x) {
  const int16_t v = x.EvalAt(5);
  const int port = PortOf(x.s.At(4));
  if (port < 0) return;
  ForEachPortPin(port, [&](int bit, int pin) { x.pins.Level(pin, (v >> bit) & 1); });
}

void SStatement(StatementContext& x) {
  const StatementBuffer& s = x.s;
  if (s.At(1) == 'T') {
    if (s.At(2) == 'X') WriteMotion(x.pins, Motion::Stop);
    return;
  }
  if (s.At(1) != 'E') return;
  const char c3 = s.At(3);
  const char c4 = s.At(4);
  if (c3 == 'W') {
    x.EvalAt(4);
  } else if ((c3 == 'P' && c4 == 'C') || (c3 == 'B' && c4 == 'G')) {
    x.EvalAt(5);  // limited to 0..47 and discarded: only the evaluation's side effects remain
  } else if (c3 == 'X' && c4 == 'Y') {
    IgnoredPair(x);
  } else if (s.At(5) == 'E' || s.At(5) == 'X') {
    ServoStatement(x);
  }
}

void TurnIgnoredStatement(StatementContext& x) {
  if (x.s.At(1) == 'A' || x.s.At(1) == 'R') x.EvalAt(2);
}

}  // namespace ovel
