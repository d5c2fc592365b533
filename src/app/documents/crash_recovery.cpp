#include "documents/crash_recovery.h"

#include <QFileInfo>
#include <QTextDocument>
#include <cstdio>

#include "shell/texts.h"

namespace ovelapp {
namespace {

QString OfferText(const RecoveredWork& w) {
  const QString name =
      w.projectFile.isEmpty() ? Tr(QT_TRANSLATE_NOOP("ovelapp", "(未命名)")) : w.projectFile;
  const QString when = w.savedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return Tr(QT_TRANSLATE_NOOP("ovelapp",
                              "上次运行没有正常结束。\n%1 时保存了单片机仿真文件%2的未保存内容。\n"
                              "是否恢复?"))
      .arg(when, name);
}

}  // namespace

CrashRecovery::CrashRecovery(ProjectDocument& project, QPlainTextEdit& program, QString root,
                             QObject* parent)
    : QObject(parent), project_(project), program_(program), store_(std::move(root)) {
  timer_.setObjectName(QStringLiteral("AutoSaveTimer"));
  connect(&timer_, &QTimer::timeout, this, &CrashRecovery::UpdateInBackground);
  // Saving, discarding at the prompt, New, Open and closing all settle the document;
  // the program pane is saved or loaded on its own.
  connect(&project_, &ProjectDocument::currentFileChanged, this, &CrashRecovery::RemoveIfSaved);
  connect(program_.document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
    if (!changed) RemoveIfSaved();
  });
  SetInterval(kDefaultIntervalSeconds);
}

// The timer counts milliseconds: 60 seconds become 60000. Zero or a negative value stops it, but
// direct calls to Update still write.
void CrashRecovery::SetInterval(int seconds) {
  intervalSeconds_ = seconds;
  if (seconds > 0)
    timer_.start(seconds * 1000);
  else
    timer_.stop();
}

bool CrashRecovery::HasUnsavedWork() const {
  return project_.HasUnsavedChanges() || program_.document()->isModified();
}

bool CrashRecovery::NeedsCopy(const std::string& projectText, const QString& programText) const {
  // Equal texts are not enough to skip a write: after a failed write, or once the copy was
  // removed, it has to be made again.
  return lastFailed_ || !store_.hasCopy() || projectText != lastProject_ ||
         programText != lastProgram_;
}

void CrashRecovery::Report(bool failed, const QString& error) {
  const bool wasFailing = lastFailed_.exchange(failed);
  if (failed == wasFailing) return;
  if (!failed) {
    emit copyFailureChanged({});
    return;
  }
  std::fprintf(stderr, "ovelsimu: cannot keep a recovery copy: %s\n",
               error.toLocal8Bit().constData());
  // Said once, in the window, and not in the user's way: the work itself is still there,
  // only a crash or a logout would now lose it.
  emit copyFailureChanged(
      Tr(QT_TRANSLATE_NOOP("ovelapp",
                           "无法保存恢复副本(%1),程序意外结束时未保存的内容会丢失;稍后重试。"))
          .arg(error));
}

void CrashRecovery::Update() {
  writer_.Wait();
  if (!HasUnsavedWork()) {
    RemoveIfSaved();
    return;
  }
  std::string projectText = project_.WriteText();
  QString programText = program_.toPlainText();
  if (!NeedsCopy(projectText, programText)) return;
  QString error;
  Report(!store_.Write(project_.currentFile(), projectText, programText, error), error);
  lastProject_ = std::move(projectText);
  lastProgram_ = std::move(programText);
}

void CrashRecovery::UpdateInBackground() {
  if (!HasUnsavedWork()) {
    RemoveIfSaved();
    return;
  }
  std::string projectText = project_.WriteText();
  QString programText = program_.toPlainText();
  writer_.Wait();  // the last copy is over (it has had a whole interval)
  if (!NeedsCopy(projectText, programText)) return;
  lastProject_ = projectText;
  lastProgram_ = programText;
  writer_.Post([this, file = project_.currentFile(), projectText = std::move(projectText),
                programText = std::move(programText)] {
    QString error;
    Report(!store_.Write(file, projectText, programText, error), error);
  });
}

void CrashRecovery::RemoveIfSaved() {
  // Tested before waiting, so a call with work still unsaved returns without being held up by the
  // disk.
  if (HasUnsavedWork()) return;
  writer_.Wait();
  store_.Remove();
  lastProject_.clear();
  lastProgram_.clear();
}

void CrashRecovery::KeepForNextStart() {
  leaving_ = true;
  Update();
  store_.Keep();
}

bool CrashRecovery::OfferRecovered(DocumentUi& ui) {
  writer_.Wait();
  std::vector<RecoveredWork> orphans = store_.Orphans();
  for (RecoveredWork& w : orphans) {
    std::fprintf(stderr, "ovelsimu: offering unsaved work of %s\n",
                 (w.projectFile.isEmpty() ? QStringLiteral("an untitled project") : w.projectFile)
                     .toLocal8Bit()
                     .constData());
    const bool yes = ui.AskRecover(OfferText(w));
    // A quit signal (a logout, Ctrl+C) ends the question as well; that is no answer, and
    // the copy stays for the next start, this one and the ones not offered yet.
    if (leaving_) return false;
    if (!yes) {
      RecoveryStore::Discard(w);
      continue;
    }
    if (!project_.OpenRecovered(w.projectFile, w.projectText)) return false;
    program_.setPlainText(w.programText);
    program_.document()->setModified(!w.programText.isEmpty());
    // The work is this program's now: its own copy replaces the old one at once.
    Update();
    RecoveryStore::Discard(w);
    return true;
  }
  return false;
}

}  // namespace ovelapp
