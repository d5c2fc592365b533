// The oscilloscope and audio-analyser devices feeding their windows' recorders.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "circuit/input_devices.h"
#include "circuit/mcu.h"
#include "core/circuit_fixture.h"
#include "kinds/registry.h"
#include "modules/instruments.h"

namespace ovel::testing {
namespace {

class ScopeProbes : public CircuitTest {
 protected:
  void SetUp() override {
    mcu = &Place<TSimuMCU>("单片机MCU");
    scope = &Place<TSimuOScopes>("示波器");
    audio = &Place<TSimuAudioas>("单通道示波器");
    instruments.Attach(circuit());
  }
  // Sets an MCU pin's current port record, as a committed write would.
  void Set(int pin, PortKind kind, int level, double analog = 0.0) {
    TSimuPortInfo& p = mcu->port(pin);
    p.kind = kind;
    p.level = level;
    p.analog = analog;
  }

  Instruments instruments;
  TSimuMCU* mcu = nullptr;
  TSimuOScopes* scope = nullptr;
  TSimuAudioas* audio = nullptr;
};

TEST_F(ScopeProbes, EachChannelPlotsWhatDrivesItsNet) {
  auto& pot = Place<TSimuResistance>("可调电阻R");
  auto& vcc = Place("电源正VCC");
  // A: nothing connected.
  Set(13, PortKind::DIGITAL_OUT, 1);  // B: a high digital output
  Wire(*mcu, 13, *scope, 1);
  Set(14, PortKind::DIGITAL_OUT, 0);  // C: a low digital output
  Wire(*mcu, 14, *scope, 2);
  pot.SetPosition(0.3);  // D: analog 0.3 together with a high digital output
  pot.Refresh();
  Set(15, PortKind::DIGITAL_OUT, 1);
  Wire(pot, 0, *scope, 3);
  Wire(*mcu, 15, *scope, 3);
  Set(22, PortKind::SERVO_PWM_OUT, 0, 0.4);  // E: one servo pulse
  Wire(*mcu, 22, *scope, 4);
  Set(5, PortKind::MOTOR_PWM_OUT, 0, 0.6);  // F: one motor pulse
  Wire(*mcu, 5, *scope, 5);
  Set(23, PortKind::SERVO_PWM_OUT, 0, 0.2);  // G: two pulse drivers
  Set(10, PortKind::MOTOR_PWM_OUT, 0, 0.2);
  Wire(*mcu, 23, *scope, 6);
  Wire(*mcu, 10, *scope, 6);
  Set(11, PortKind::MOTOR_PWM_OUT, 0, 0.9);  // H: a pulse driver with a level driver
  Wire(*mcu, 11, *scope, 7);
  Wire(vcc, 0, *scope, 7);
  Set(24, PortKind::ANALOG_OUT, 0, 1.7);  // the audio analyser: analog 1.7 reads as 1
  Wire(*mcu, 24, *audio, 0);

  instruments.oscopes->Run();
  instruments.audioas->Run();
  Tick();
  const TraceRecorder& r = *instruments.oscopes;
  ASSERT_EQ(r.count(), 1u);
  EXPECT_TRUE(std::isnan(r.ValueAt(0, 0)));
  EXPECT_EQ(r.ValueAt(1, 0), 1.0);
  EXPECT_EQ(r.ValueAt(2, 0), 0.0);
  EXPECT_DOUBLE_EQ(r.ValueAt(3, 0), 0.3);
  EXPECT_DOUBLE_EQ(r.ValueAt(4, 0), 0.4);
  EXPECT_DOUBLE_EQ(r.ValueAt(5, 0), 0.6);
  EXPECT_TRUE(std::isnan(r.ValueAt(6, 0)));
  EXPECT_TRUE(std::isnan(r.ValueAt(7, 0)));
  EXPECT_EQ(instruments.audioas->ValueAt(0, 0), 1.0);
}

TEST_F(ScopeProbes, UnconnectedInputIsAGapNotZero) {
  instruments.audioas->Run();
  Tick(3);
  ASSERT_EQ(instruments.audioas->count(), 3u);
  for (uint64_t i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(instruments.audioas->ValueAt(0, i)));
}

TEST_F(ScopeProbes, EachWindowRecordsOnlyWhileItsOwnRunIsOn) {
  Tick(5);  // no window sampling yet
  EXPECT_EQ(instruments.oscopes->count(), 0u);
  instruments.oscopes->Run();
  Tick(10);
  EXPECT_EQ(instruments.oscopes->count(), 10u);
  EXPECT_EQ(instruments.audioas->count(), 0u);
  instruments.oscopes->Stop();
  instruments.audioas->Run();
  Tick(4);
  EXPECT_EQ(instruments.oscopes->count(), 10u);
  EXPECT_EQ(instruments.audioas->count(), 4u);
}

TEST_F(ScopeProbes, DeletingTheDeviceKeepsTheTraceAndStopsRecording) {
  instruments.oscopes->Run();
  Tick(7);
  circuit().Remove(scope);
  Tick(7);
  EXPECT_EQ(instruments.oscopes->count(), 7u);
  EXPECT_TRUE(instruments.oscopes->Sampling());
  // A recorder that goes away first leaves the device recording nothing, safely.
  instruments.audioas->Run();
  instruments.audioas.reset();
  Tick(3);
  EXPECT_EQ(audio->recorder(), nullptr);
}

TEST_F(ScopeProbes, RecorderOfTheWrongWidthIsNotAttached) {
  EXPECT_FALSE(audio->Attach(instruments.oscopes));
  EXPECT_EQ(audio->recorder(), instruments.audioas);
  EXPECT_TRUE(scope->Attach(nullptr));
  EXPECT_EQ(scope->recorder(), nullptr);
}

// A program step that toggles PB0 every tick.
class Toggler : public ProgramStep {
 public:
  void Step(TSimuMCU& mcu, TickContext& ctx) override {
    level = 1 - level;
    QueuePort(ctx.pending, mcu.port(13), PortKind::DIGITAL_OUT, level);
  }
  int level = 0;
};

TEST(ScopeSquareWave, ToggledOutputRecordsOneTickLaterInAnyPlacementOrder) {
  for (bool probeFirst : {true, false}) {
    SCOPED_TRACE(probeFirst);
    Simulator sim;
    Circuit& c = sim.circuit();
    Component* probe = probeFirst ? c.Place(*PaletteByItem(26)) : nullptr;
    Component* mcu = c.Place(*PaletteByItem(14));
    if (!probe) probe = c.Place(*PaletteByItem(26));
    ASSERT_GE(c.Connect({mcu, 13}, {probe, 0}), 0);
    Instruments instruments;
    instruments.Attach(c);
    Toggler program;
    sim.SetProgram(&program);
    instruments.audioas->Run();
    for (int t = 0; t < 9; ++t) sim.Tick(0.01, 0.01 * (t + 1));
    const TraceRecorder& r = *instruments.audioas;
    EXPECT_TRUE(std::isnan(r.ValueAt(0, 0)));  // nothing driven before the first commit
    for (uint64_t i = 1; i < 9; ++i) EXPECT_EQ(r.ValueAt(0, i), i % 2 == 1 ? 1.0 : 0.0) << i;
  }
}

}  // namespace
}  // namespace ovel::testing
