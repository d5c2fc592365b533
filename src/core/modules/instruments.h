// The recorders of the two instrument windows. Like the windows they live as long as
// the program, not as long as a circuit: New and Open keep the traces, and a window
// left sampling goes on recording while its device exists, shown or not.
#pragma once

#include <memory>

#include "modules/audioas.h"
#include "modules/oscopes.h"
#include "modules/trace_recorder.h"

namespace ovel {

class Circuit;

struct Instruments {
  std::shared_ptr<TraceRecorder> oscopes = std::make_shared<TraceRecorder>(TSimuOScopes::kChannels);
  std::shared_ptr<TraceRecorder> audioas = std::make_shared<TraceRecorder>(TSimuAudioas::kChannels);

  // Connects the circuit's oscilloscope and audio-analyser devices to the recorders.
  // Call it after placing a component or loading a project; a device that is not
  // attached records nothing, like a window that is not sampling.
  void Attach(Circuit& circuit) const;
};

}  // namespace ovel
