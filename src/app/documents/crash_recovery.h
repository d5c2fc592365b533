// Keeps a copy of unsaved work (the circuit and the program pane's text) while there is
// any, and offers the copies of programs that ended without saving at the next start.
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QTimer>

#include <atomic>

#include "documents/document_ui.h"
#include "documents/latest_job_thread.h"
#include "documents/project_document.h"
#include "documents/recovery_store.h"

namespace ovelapp {

class CrashRecovery : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultIntervalSeconds = 60;

  CrashRecovery(ProjectDocument& project, QPlainTextEdit& program, QString root,
                QObject* parent = nullptr);

  // How often unsaved work is copied; 0 turns the copies off.
  void SetInterval(int seconds);
  int interval() const { return intervalSeconds_; }

  // True when the circuit or the program text has changes no file holds.
  bool HasUnsavedWork() const;
  // Copies unsaved work now (when it changed since the last copy) or, with nothing
  // unsaved, removes the copy.
  void Update();
  // The same on the copy's own thread, as the timer does it: writing and syncing the
  // files takes the disk's time, which the window's ticks must not wait for. The texts
  // are taken here; Update() and everything else that touches the copy wait for it.
  void UpdateInBackground();
  // Ending without questions (a signal): the last state of unsaved work stays for the
  // next start, and so does a copy being offered meanwhile.
  void KeepForNextStart();

  // Offers each copy left by a program that is gone, newest first. Yes opens it as a
  // modified document (and stops offering: the others wait for the next start); No
  // deletes it. Returns true when one was opened.
  bool OfferRecovered(DocumentUi& ui);

  RecoveryStore& store() {
    writer_.Wait();
    return store_;
  }

  // Removes the copy when nothing is left unsaved (a save, or work knowingly let go).
  void RemoveIfSaved();

 signals:
  // The copy could not be written (a full disk, a folder that cannot be written): the
  // message says so and that it is tried again at each interval; empty once a copy could
  // be written again. Emitted once for each change, also from the copy's own thread.
  void copyFailureChanged(const QString& message);

 private:
  // Whether the texts differ from the last copy made (or a copy is still to be made).
  bool NeedsCopy(const std::string& projectText, const QString& programText) const;
  void Report(bool failed, const QString& error);
  ProjectDocument& project_;
  QPlainTextEdit& program_;
  RecoveryStore store_;
  QTimer timer_;
  int intervalSeconds_ = kDefaultIntervalSeconds;
  std::string lastProject_;
  QString lastProgram_;
  bool leaving_ = false;                 // KeepForNextStart was called
  std::atomic<bool> lastFailed_{false};  // the last background copy could not be written
  LatestJobThread writer_;               // last: goes first, while the store is still there
};

}  // namespace ovelapp
