#pragma once

#include <QString>

namespace timecall {

// Plays one recorded word and returns only when it has finished, so that the announcement
// can go on with the next word. The window and the silent run use the sound card; tests use
// a recorder.
class WordPlayer {
 public:
  virtual ~WordPlayer() = default;
  // Plays the WAV file at `path` to its end. Returns false when nothing (or not all) could be
  // played; the player then has said why on its own.
  virtual bool Play(const QString& path) = 0;
};

}  // namespace timecall
