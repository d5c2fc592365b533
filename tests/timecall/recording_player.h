#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

#include "word_player.h"

namespace timecall {

// A WordPlayer for tests: notes each file it is asked to play (by file name) and can run a
// check at that moment, when the real player would be making the word heard.
class RecordingPlayer final : public WordPlayer {
 public:
  bool Play(const QString& path) override {
    played.append(QFileInfo(path).fileName());
    if (onPlay) onPlay(path);
    return true;
  }

  QStringList played;
  std::function<void(const QString& path)> onPlay;
};

}  // namespace timecall
