/*
 * Handles each word completely before the next, and collects absent recordings for a single
 * message after the loop.
 */
#include "announcer.h"

#include <QFileInfo>
#include <QStringList>
#include <iostream>

namespace timecall {

void Announce(const std::vector<std::string_view>& words, const QDir& folder, WordPlayer& player,
              const std::function<void(const QString& word)>& show) {
  QStringList missing;
  for (std::string_view w : words) {
    const QString word = QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size()));
    show(word);
    const QString path = folder.filePath(word + QStringLiteral(".wav"));
    if (QFileInfo(path).isFile()) {
      // The result is not used: a word that fails to play does not stop the rest.
      player.Play(path);
    } else if (!missing.contains(word)) {
      // 拾 can occur twice in one announcement but is named once.
      missing.append(word);
    }
  }
  if (!missing.isEmpty()) {
    std::cerr << "timecall: no recording of " << missing.join(QStringLiteral(", ")).toStdString()
              << " in " << QDir::toNativeSeparators(folder.path()).toStdString()
              << " (word.wav); not spoken\n";
  }
}

}  // namespace timecall
