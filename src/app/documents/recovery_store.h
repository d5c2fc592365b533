// Copies of unsaved work kept in the user's data folder, so that a crash, a kill or a
// power cut does not lose it. Each running program has a folder of its own under
// `recovery/`, holding a lock while the program runs; a folder whose lock is free (its
// program is gone) holds work that the next start offers back.
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace ovelapp {

struct RecoveredWork {
  QString folder;
  QString projectFile;      // the file the project belonged to; empty when untitled
  std::string projectText;  // the project as written at the time of the copy
  QString programText;      // the program pane's text
  QDateTime savedAt;
  std::shared_ptr<QLockFile> lock;  // held while the offer is open, so no other start takes it
};

class RecoveryStore {
 public:
  // `root` holds the sessions' folders; by default the recovery folder in the user's
  // application data folder.
  explicit RecoveryStore(QString root = DefaultRoot());
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  static QString DefaultRoot();
  const QString& root() const { return root_; }

  // Writes (replaces) this session's copy; every file is replaced atomically and the
  // description last, so a copy is either complete or not offered.
  bool Write(const QString& projectFile, const std::string& projectText, const QString& programText,
             QString& error);
  // Deletes this session's copy (saved, discarded or closed cleanly).
  void Remove();
  bool hasCopy() const { return hasCopy_; }
  // Lets go of the lock but leaves the copy for the next start (ending on a signal).
  void Keep();

  // Copies left by programs that are no longer running, newest first, each locked.
  std::vector<RecoveredWork> Orphans() const;
  // Deletes an orphan once it was opened or declined.
  static void Discard(RecoveredWork& work);

 private:
  bool EnsureFolder(QString& error);

  QString root_;
  QString folder_;  // this session's, made on the first write
  std::unique_ptr<QLockFile> lock_;
  bool hasCopy_ = false;
  bool kept_ = false;
};

}  // namespace ovelapp
