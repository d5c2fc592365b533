// Prepares and runs arbitrary program text on a circuit holding every palette item,
// with the microcontroller's pins wired into it, for a bounded number of ticks.
//
// Input: byte 0 chooses what happens around the run (bit 0: put the header line in
// front; bits 1-4: pause, stop, minimise, press keys and buttons at the tick given by
// byte 1), the rest is the program text.
//
// From the repository root:
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DOVEL_FUZZ=ON
//       -DOVEL_BUILD_GUI=OFF -DOVEL_BUILD_BENCH=OFF
//   cmake --build build-fuzz --target interpreter_fuzz
//   mkdir -p fuzz-corpus-run
//   build-fuzz/bin/interpreter_fuzz -max_total_time=600 -max_len=1024 -timeout=10
//       fuzz-corpus-run fuzz/corpus/interpreter
// (each command on one line)
#include <cstddef>
#include <cstdint>
#include <string>

#include "circuit/catalogue.h"
#include "circuit/circuit.h"
#include "circuit/input_devices.h"
#include "kinds/registry.h"
#include "sim/run_control.h"
#include "sim/simulator.h"
#include "sound/headless_sound.h"

namespace {

constexpr int kTicks = 3000;

void BuildCircuit(ovel::Circuit& circuit) {
  for (const ovel::PaletteItem& item : ovel::Palette()) circuit.Place(item);
  ovel::Component* mcu = circuit.mcu();
  // Every microcontroller pin joins a pin of another component, round robin.
  size_t k = 0;
  for (int pin = 0; pin < mcu->pinCount(); ++pin) {
    ovel::Component* other = nullptr;
    do other = &circuit.at(k++ % circuit.size());
    while (other == mcu);
    circuit.Connect({mcu, pin}, {other, pin % other->pinCount()});
  }
}

template <typename T>
T* First(ovel::Circuit& circuit) {
  for (const auto& c : circuit.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const int actionTick = data[1] * 8;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  if (flags & 1) text = "0 REM \"VUDORUZER\"\n" + text;

  ovel::Simulator sim;
  BuildCircuit(sim.circuit());
  ovel::RunControl run(sim);
  ovel::HeadlessSound sound([](const std::string& music) { return music.size() * 0.002; }, 0.05);
  ovel::InterpreterSettings& settings = run.interpreter().settings();
  settings.sound = &sound;
  settings.clock = [] { return ovel::LocalTime{13, 59, 7}; };
  settings.seed = [&sim] { return sim.ticks; };
  settings.phraseFolder = "/nonexistent";
  if (run.Run(text) != ovel::RunRefusal::None) return 0;

  auto* keypad = First<ovel::TSimuKeypad>(sim.circuit());
  auto* button = First<ovel::TSimuAnNiuSwitch>(sim.circuit());
  auto* pot = First<ovel::TSimuResistance>(sim.circuit());
  double now = 0.0;
  for (int t = 0; t < kTicks && run.flags().Running; ++t) {
    if (t == actionTick) {
      if (flags & 2) run.Pause();
      if (flags & 4) run.Stop();
      if (flags & 8) run.Minimise();
      if (flags & 16) {
        keypad->PressKey(flags >> 6, (flags >> 5) & 3);
        button->Press();
        pot->SetPosition((flags >> 5) / 7.0);
      }
    }
    if (t == actionTick + 40) {
      run.Continue();
      run.Restore();
    }
    now += 0.01;
    sound.Advance(now);
    sim.Tick(0.01, now);
  }
  return 0;
}
