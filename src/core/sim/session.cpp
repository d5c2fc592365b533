#include "sim/session.h"

namespace ovel {

Session::~Session() {
  // The run's listeners belong to whoever watched it and may be gone already.
  run.SetListener(nullptr);
  SetSound(nullptr);
}

void Session::SetSound(SoundOutput* output) {
  sound_ = output;
  run.interpreter().settings().sound = output;
}

void Session::Tick(double deltaTime, double newTime) {
  if (sound_) sound_->Advance(newTime);
  sim.Tick(deltaTime, newTime);
}

void Session::CircuitChanged() {
  instruments.Attach(sim.circuit());
}

}  // namespace ovel
