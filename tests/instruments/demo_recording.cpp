/*
 * Builds a fixed circuit in the constructor, then drives it tick by tick. Place and Wire throw on
 * failure, so a constructed recording has all its parts and wires. The square wave comes from a
 * program step run by the simulator, while the ramp is set from outside before each tick.
 */
#include "demo_recording.h"

#include <stdexcept>
#include <string_view>

#include "circuit/catalogue.h"
#include "kinds/registry.h"

namespace ovel::testing {

namespace {
Component& Place(Circuit& circuit, std::string_view caption) {
  // An item the circuit declines to place does not end the search; a later one with the same
  // caption may still serve.
  for (const PaletteItem& p : Palette())
    if (caption == p.caption)
      if (Component* c = circuit.Place(p)) return *c;
  throw std::runtime_error("cannot place the palette item");
}

void Wire(Circuit& circuit, Component& a, int pa, Component& b, int pb) {
  if (circuit.Connect({&a, pa}, {&b, pb}) < 0) throw std::runtime_error("cannot wire");
}
}  // namespace

// The microcontroller's program: PB0 is an output that turns over every half period.
class DemoRecording::SquareWave : public ProgramStep {
 public:
  void Step(TSimuMCU& mcu, TickContext& ctx) override {
    // The count is tested before it grows, so step 0 already raises the level; steps 10 and 20
    // turn it over again.
    if (step_++ % kSquareHalfPeriod == 0) {
      level_ = 1 - level_;
      QueuePort(ctx.pending, mcu.port(kPb0), PortKind::DIGITAL_OUT, level_);
    }
  }

 private:
  long step_ = 0;
  int level_ = 0;
};

DemoRecording::DemoRecording() : program_(std::make_unique<SquareWave>()) {
  Circuit& c = sim.circuit();
  auto& mcu = Place(c, "单片机MCU");
  scope = &dynamic_cast<TSimuOScopes&>(Place(c, "示波器"));
  audio = &dynamic_cast<TSimuAudioas&>(Place(c, "单通道示波器"));
  auto& gate = Place(c, "非门1");
  pot = &dynamic_cast<TSimuResistance&>(Place(c, "可调电阻R"));
  Wire(c, gate, 1, gate, 0);
  Wire(c, gate, 1, *scope, 0);
  Wire(c, *pot, 0, *scope, 1);
  Wire(c, mcu, kPb0, *scope, 3);
  Wire(c, mcu, kPb0, *audio, 0);
  instruments.Attach(c);
  sim.SetProgram(program_.get());
}

// Defined here because unique_ptr needs the complete SquareWave to delete it.
DemoRecording::~DemoRecording() = default;

double DemoRecording::RampAt(long tick) {
  // Dividing by 39, not 40, lets tick 39 reach exactly 1.0; tick 40 is back at 0.
  return static_cast<double>(tick % kRampTicks) / (kRampTicks - 1);
}

void DemoRecording::Tick(int n) {
  for (int i = 0; i < n; ++i) {
    // What a repaint of the potentiometer does after its slider was dragged.
    pot->SetPosition(RampAt(ticks_));
    pot->Refresh();
    ++ticks_;
    sim.Tick(0.01, 0.01 * static_cast<double>(ticks_));
  }
}

}  // namespace ovel::testing
