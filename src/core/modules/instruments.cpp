/*
 * Hands each scope device in a circuit its window's shared recorder, chosen by testing the
 * component's type.
 */
#include "modules/instruments.h"

#include "circuit/circuit.h"

namespace ovel {

void Instruments::Attach(Circuit& circuit) const {
  for (const auto& c : circuit.components()) {
    if (auto* scope = dynamic_cast<TSimuOScopes*>(c.get())) scope->Attach(oscopes);
    if (auto* audio = dynamic_cast<TSimuAudioas*>(c.get())) audio->Attach(audioas);
  }
}

}  // namespace ovel
