/*
 * Turns what the nets carry into what each device shows. A Tick reads its nets, works out the new
 * state and repaints: the motor on every tick it turns, the others only when the shown value
 * changes. The DAC shows nothing and instead queues its output in ctx.pending. DumpState writes
 * the shown state as JSON.
 */
#include "circuit/output_devices.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "circuit/nets.h"

namespace ovel {

template <OwnerType Type, bool LitWhenHigh>
void LedBase<Type, LitWhenHigh>::Tick(TickContext& ctx) {
  DriverSummary s = ctx.nets.Gather(port(0));
  // An undriven net has high set, so without the driver count an LED lit by a high level would
  // glow on an open pin.
  uint8_t now = s.levelDrivers() > 0 && s.high == LitWhenHigh ? 1 : 0;
  if (now != lit) {
    lit = now;
    Repaint();
  }
}

template <OwnerType Type, bool LitWhenHigh>
void LedBase<Type, LitWhenHigh>::DumpState(nlohmann::json& out) const {
  out = {{"lit", lit}};
}

// The bodies of Tick and DumpState are in this file, so other files can link only against the
// instances named here.
template class LedBase<OwnerType::LEDA, false>;
template class LedBase<OwnerType::LEDB, true>;

// Turns for a pulse against a low level, or for two opposite levels. With B pulsing 0.5 and A low,
// the angle grows by k * 0.5 * dt; with A high and B low it shrinks by k * dt. In all other cases
// angle, speed and direction keep their last values.
void TSimuMotor::Tick(TickContext& ctx) {
  const DriverSummary a = ctx.nets.Gather(port(0));
  const DriverSummary b = ctx.nets.Gather(port(1));
  const double k = ctx.motorRate, dt = ctx.deltaTime;
  if (a.motor == 0 && a.levelDrivers() > 0 && b.motor == 1 && b.levelDrivers() == 0) {
    // B pulses against A.
    if (a.high) return;
    speed = static_cast<float>(b.motorValue);
    direction = 1;
    angle = static_cast<float>(angle + k * speed * dt);
    Repaint();
  } else if (b.motor == 0 && b.levelDrivers() > 0 && a.motor == 1 && a.levelDrivers() == 0) {
    // A pulses against B.
    if (b.high) return;
    speed = static_cast<float>(a.motorValue);
    direction = 0;
    angle = static_cast<float>(angle - k * speed * dt);
    Repaint();
  } else if (a.motor == 0 && b.motor == 0 && a.levelDrivers() > 0 && b.levelDrivers() > 0) {
    if (a.high == b.high) return;
    speed = 1.0f;
    direction = a.high ? 0 : 1;
    angle = static_cast<float>(a.high ? angle - k * dt : angle + k * dt);
    Repaint();
  }
}

void TSimuMotor::DumpState(nlohmann::json& out) const {
  out = {{"angle", angle}, {"speed", speed}, {"direction", direction}};
}

void TSimuServo::Tick(TickContext& ctx) {
  const DriverSummary s = ctx.nets.Gather(port(0));
  // Without exactly one servo pulse the arm holds its place. Level drivers on the net are not
  // looked at, unlike in ClassifyNet.
  if (s.servo != 1) return;
  const double v = s.servoValue;
  // Rounded to whole degrees, halves to even (the default rounding mode).
  if (std::nearbyint(v * 180.0 - 90.0) != std::nearbyint(static_cast<double>(angle))) {
    // Pulse 0.75 gives 45 degrees. From there 0.751 gives 45.18, which rounds to 45 too, so
    // position stays as well.
    position = static_cast<float>(v);
    angle = position * 180.0f - 90.0f;
    Repaint();
  }
}

void TSimuServo::DumpState(nlohmann::json& out) const {
  out = {{"angle", angle}, {"position", position}};
}

void TSimuBitDisp::Tick(TickContext& ctx) {
  std::array<uint8_t, 8> now{};
  // Lit by a driven low only; an open pin reads -1 and stays dark.
  for (int i = 0; i < 8; ++i) now[static_cast<size_t>(i)] = ctx.nets.ReadPin(port(i)) == 0 ? 1 : 0;
  if (now != leds) {
    leds = now;
    Repaint();
  }
}

void TSimuBitDisp::DumpState(nlohmann::json& out) const {
  std::string s;
  for (uint8_t l : leds) s += l ? '1' : '0';
  out = {{"leds", s}};
}

void TSimuBitDisp::ShowSample(int) {
  for (size_t i = 0; i < leds.size(); i += 2) leds[i] = 1;
}

void TSimuDAC8Bit::Tick(TickContext& ctx) {
  int value = 0;
  // Port 0 is the lowest bit. An open input reads -1 and counts as a one, so eight open pins give
  // 255 and an output of 1.0.
  for (int i = 0; i < 8; ++i)
    if (ctx.nets.ReadPin(port(i)) != 0) value |= 1 << i;
  QueuePortAnalog(ctx.pending, port(8), PortKind::ANALOG_OUT, value / 255.0);
}

std::string FormatReading(double volts) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.5f", volts);
  return buf;
}

void TSimuVoMeter::Tick(TickContext& ctx) {
  // A lone pulse is shown like a level, its value times 5: 0.25 reads 1.25000.
  const NetSignal s = ctx.nets.ClassifyNet(port(0));
  if (s.kind == SignalKind::Conflict || s.kind == SignalKind::Open) {
    Show("0.00000");
    return;
  }
  // A reading mostly stays for many ticks: format it only when the value changes (by
  // its bits, since -0.0 shows differently from 0.0).
  const double volts = s.value * 5.0;
  uint64_t bits;
  std::memcpy(&bits, &volts, sizeof bits);
  if (!formatted_ || bits != formattedBits_) {
    formattedText_ = FormatReading(volts);  // fits the small-string buffer: no allocation
    formattedBits_ = bits;
    formatted_ = true;
  }
  Show(formattedText_);
}

void TSimuVoMeter::Show(std::string_view text) {
  if (text == reading) return;
  reading = text;
  Repaint();
}

void TSimuVoMeter::DumpState(nlohmann::json& out) const {
  out = {{"reading", reading}};
}

}  // namespace ovel
