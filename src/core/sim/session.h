// One run of the simulator without any window: the circuit and its simulator, the run
// control with the interpreter, the instruments' recorders and the sound output the
// sound statements play through. The desktop program adds views and a clock to one of
// these; the headless runner drives one from the command line.
#pragma once

#include "modules/instruments.h"
#include "sim/run_control.h"
#include "sim/simulator.h"
#include "sound/sound_output.h"

namespace ovel {

class Session {
 public:
  Session() = default;
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Simulator sim;
  RunControl run{sim};  // installs the interpreter as the microcontroller's step
  // Like the instrument windows, the recorders outlive any one circuit.
  Instruments instruments;

  // The output behind PLAY, SAY and the clock statements, or nullptr (then nothing
  // sounds and PLAY does not wait). Not owned: it must outlive its use here.
  void SetSound(SoundOutput* output);
  SoundOutput* sound() const { return sound_; }

  // One tick: the sound output learns the time, then the circuit ticks.
  void Tick(double deltaTime, double newTime);
  // Components were placed, removed or replaced: the instrument devices are connected
  // to their recorders again.
  void CircuitChanged();

 private:
  SoundOutput* sound_ = nullptr;
};

}  // namespace ovel
