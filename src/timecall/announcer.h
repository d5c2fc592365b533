#pragma once

#include <QDir>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "word_player.h"

namespace timecall {

// Says `words` one after another: first hands the word to `show` (the window adds it to its
// label), then plays folder/<word>.wav to its end with `player`. A word without its file is
// shown but not played; the missing words are named on stderr after the announcement.
void Announce(const std::vector<std::string_view>& words, const QDir& folder, WordPlayer& player,
              const std::function<void(const QString& word)>& show);

}  // namespace timecall
