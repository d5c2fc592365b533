// What the interpreter's sound statements talk to. Real backends play through the
// sound card; the headless one follows simulated time and records what started.
#pragma once

#include <string>
#include <vector>

namespace ovel {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Starts a tune written as a music string. False when no tune can be played
  // (no synthesiser or sound device): the caller then does not wait for it.
  virtual bool PlayTune(const std::string& musicString) = 0;
  // True while the last tune is still sounding.
  virtual bool TunePlaying() = 0;

  // Starts a recorded phrase, cutting off any phrase or clock word sounding.
  // `name` is a resource name ("M_05WAV", "F_05WAV") or, when isFile, a file path.
  virtual void PlayPhrase(const std::string& name, bool isFile) = 0;

  // Starts speaking the clock words ("XZ", "XIAWU", "5", ...) one after another,
  // unless an announcement is still running; false when one was running.
  virtual bool StartClock(const std::vector<std::string>& words) = 0;
  // Number of running announcements (0 or 1).
  virtual int ClockRunning() = 0;

  // The simulated time has moved on to `now` seconds (used by the headless output).
  virtual void Advance(double now) {}
};

}  // namespace ovel
