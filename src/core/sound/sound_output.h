// What the interpreter's sound statements talk to. Real backends play through the
// sound card; the headless one follows simulated time and records what started.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ovel {

// What an output that follows simulated time remembers between ticks: when the sounding
// tune and announcement end, and how many sounds it has listed.
struct SoundWaits {
  double now = 0.0;
  double tuneEnd = 0.0;
  double clockEnd = 0.0;
  double clockStart = 0.0;
  uint64_t clockWords = 0;
  uint64_t tick = 0;
  uint64_t started = 0;
};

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

  // An output that follows simulated time gives its waits, so that a snapshot of the
  // session holds them and a replay may play through it again; one that plays through a
  // sound card has none (then a replay plays nothing and answers from the record).
  virtual std::optional<SoundWaits> waits() const { return std::nullopt; }
  // Takes the waits back; sounds listed after them are forgotten.
  virtual void SetWaits(const SoundWaits& w) {}
};

}  // namespace ovel
