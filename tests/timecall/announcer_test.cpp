/*
 * Checks how Announce pairs two effects for each word: a callback that shows it and a player that
 * gets the path of its .wav file. WordFolder supplies a temporary folder of empty files, which is
 * enough because RecordingPlayer notes file names and never opens them. The tests compare the
 * order of the effects and what remains of them when recordings are missing or a folder bears a
 * recording's name.
 */
#include "announcer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "recording_player.h"
#include "time_words.h"

namespace timecall {
namespace {

// A folder holding empty recordings of the given words.
class WordFolder {
 public:
  explicit WordFolder(const QStringList& words) {
    for (const QString& word : words) {
      QFile file(dir_.filePath(word + ".wav"));
      // A constructor cannot use ASSERT_TRUE, which needs a function returning void.
      EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    }
  }
  QDir dir() const { return QDir(dir_.path()); }

 private:
  QTemporaryDir dir_;
};

const QStringList kAllWords{"XZ", "上午", "下午", "拾", "两", "点", "分", "整", "0",
                            "1",  "2",    "3",    "4",  "5",  "6",  "7",  "8",  "9"};

TEST(AnnouncerTest, ShowsEachWordBeforePlayingItsFileInOrder) {
  WordFolder folder(kAllWords);
  RecordingPlayer player;
  // Both callbacks append to this one list, so the comparison also catches a word played before it
  // is shown.
  QStringList events;
  player.onPlay = [&](const QString& path) { events.append("play " + QFileInfo(path).fileName()); };
  Announce(TimeWords({14, 5}), folder.dir(), player,
           [&](const QString& word) { events.append("show " + word); });
  EXPECT_EQ(events, (QStringList{"show XZ", "play XZ.wav", "show 下午", "play 下午.wav", "show 两",
                                 "play 两.wav", "show 点", "play 点.wav", "show 0", "play 0.wav",
                                 "show 5", "play 5.wav", "show 分", "play 分.wav"}));
}

TEST(AnnouncerTest, MissingFilesAreShownButNotPlayed) {
  WordFolder folder({"XZ", "点", "0"});
  RecordingPlayer player;
  QStringList shown;
  Announce(TimeWords({0, 7}), folder.dir(), player,
           [&](const QString& word) { shown.append(word); });
  EXPECT_EQ(shown, (QStringList{"XZ", "上午", "0", "点", "0", "7", "分"}));
  // 0 is both the hour and the leading digit of minute 07, so its file plays twice.
  EXPECT_EQ(player.played, (QStringList{"XZ.wav", "0.wav", "点.wav", "0.wav"}));
}

TEST(AnnouncerTest, EmptyOrMissingFolderPlaysNothing) {
  QTemporaryDir empty;
  for (const QDir& dir : {QDir(empty.path()), QDir(empty.filePath("no-such-folder"))}) {
    RecordingPlayer player;
    int shown = 0;
    Announce(TimeWords({12, 0}), dir, player, [&](const QString&) { ++shown; });
    // 12:00 is spoken as XZ, 下午, 拾, 2, 点, 整, hence six words.
    EXPECT_EQ(shown, 6);
    EXPECT_TRUE(player.played.isEmpty());
  }
}

TEST(AnnouncerTest, AFolderNamedLikeAWordIsNotPlayed) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("XZ.wav"));
  RecordingPlayer player;
  Announce(TimeWords({12, 0}), QDir(dir.path()), player, [](const QString&) {});
  EXPECT_TRUE(player.played.isEmpty());
}

}  // namespace
}  // namespace timecall
