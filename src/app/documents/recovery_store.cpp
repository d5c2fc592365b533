#include "documents/recovery_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

#include "project/project_file.h"

namespace ovelapp {
namespace {

constexpr const char* kProject = "project.dps";
constexpr const char* kProgram = "program.txt";
constexpr const char* kAbout = "about.json";  // written last: its presence marks a whole copy

// A copy's lock lies beside its folder, not in it: it is taken before the folder is
// made, so another start looking for orphans never finds a living program's folder
// unlocked, not even in the moment between making the folder and locking it.
std::unique_ptr<QLockFile> LockFor(const QString& folder) {
  auto lock = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
  lock->setStaleLockTime(0);  // only a program that is gone leaves its lock behind
  return lock;
}

std::string Local(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString& error) {
  std::string err;
  if (ovel::WriteFileAtomically(Local(path), std::string_view(bytes.constData(), bytes.size()),
                                err))
    return true;
  error = QString::fromLocal8Bit(err.c_str());
  return false;
}

QByteArray ReadFile(const QString& path, bool& ok) {
  QFile f(path);
  ok = f.open(QIODevice::ReadOnly);
  return ok ? f.readAll() : QByteArray();
}

}  // namespace

RecoveryStore::RecoveryStore(QString root) : root_(std::move(root)) {}

RecoveryStore::~RecoveryStore() {
  if (!kept_) Remove();
  if (!kept_ && !folder_.isEmpty()) QDir().rmdir(folder_);
  if (lock_) lock_->unlock();
}

QString RecoveryStore::DefaultRoot() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/recovery");
}

bool RecoveryStore::EnsureFolder(QString& error) {
  if (!folder_.isEmpty()) return true;
  const QString folder =
      root_ + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
  std::unique_ptr<QLockFile> lock = LockFor(folder);
  if (!QDir().mkpath(root_) || !lock->tryLock(0)) {
    error = QStringLiteral("%1: cannot lock the folder").arg(folder);
    return false;
  }
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("%1: cannot create the folder").arg(folder);
    return false;
  }
  folder_ = folder;
  lock_ = std::move(lock);
  return true;
}

bool RecoveryStore::Write(const QString& projectFile, const std::string& projectText,
                          const QString& programText, QString& error) {
  if (!EnsureFolder(error)) return false;
  const QDir dir(folder_);
  QJsonObject about{
      {QStringLiteral("file"), projectFile},
      {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
  if (!WriteFile(dir.filePath(QLatin1String(kProject)),
                 QByteArray(projectText.data(), static_cast<qsizetype>(projectText.size())),
                 error) ||
      !WriteFile(dir.filePath(QLatin1String(kProgram)), programText.toUtf8(), error) ||
      !WriteFile(dir.filePath(QLatin1String(kAbout)), QJsonDocument(about).toJson(), error))
    return false;
  hasCopy_ = true;
  return true;
}

void RecoveryStore::Remove() {
  if (folder_.isEmpty() || !hasCopy_) return;
  const QDir dir(folder_);
  // The description goes first, so that a copy half removed is never offered.
  for (const char* name : {kAbout, kProject, kProgram})
    QFile::remove(dir.filePath(QLatin1String(name)));
  hasCopy_ = false;
}

void RecoveryStore::Keep() {
  kept_ = hasCopy_;
  if (kept_ && lock_) lock_->unlock();
}

std::vector<RecoveredWork> RecoveryStore::Orphans() const {
  std::vector<RecoveredWork> found;
  const QDir root(root_);
  for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString folder = root.filePath(name);
    if (folder == folder_) continue;
    std::shared_ptr<QLockFile> lock = LockFor(folder);
    // Held by a program that still runs (or by another start offering it right now).
    if (!lock->tryLock(0)) continue;
    const QDir dir(folder);
    bool ok = false;
    const QJsonObject about =
        QJsonDocument::fromJson(ReadFile(dir.filePath(QLatin1String(kAbout)), ok)).object();
    bool projectOk = false, programOk = false;
    const QByteArray project = ReadFile(dir.filePath(QLatin1String(kProject)), projectOk);
    const QByteArray program = ReadFile(dir.filePath(QLatin1String(kProgram)), programOk);
    if (!ok || !projectOk || !programOk) {
      // Nothing whole to offer: a program that ended before its first copy, or a copy
      // being removed when it ended.
      QDir(folder).removeRecursively();
      lock->unlock();
      continue;
    }
    RecoveredWork w;
    w.folder = folder;
    w.projectFile = about.value(QStringLiteral("file")).toString();
    w.projectText = project.toStdString();
    w.programText = QString::fromUtf8(program);
    w.savedAt = QDateTime::fromString(about.value(QStringLiteral("time")).toString(), Qt::ISODate);
    w.lock = std::move(lock);
    found.push_back(std::move(w));
  }
  std::sort(found.begin(), found.end(),
            [](const RecoveredWork& a, const RecoveredWork& b) { return a.savedAt > b.savedAt; });
  return found;
}

void RecoveryStore::Discard(RecoveredWork& work) {
  // The folder goes while it is still locked; the lock last.
  QDir(work.folder).removeRecursively();
  if (work.lock) work.lock->unlock();
  work.lock.reset();
}

}  // namespace ovelapp
