/*
 * Keeps one last-used folder per file kind in the settings, so choosing a picture's folder does
 * not move where projects open.
 */
#include "dialogs/file_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ovelapp {
namespace {

QString Key(FileKind kind) {
  switch (kind) {
    case FileKind::Project:
      return QStringLiteral("folders/project");
    case FileKind::Program:
      return QStringLiteral("folders/program");
    case FileKind::Picture:
      return QStringLiteral("folders/picture");
  }
  return {};
}

}  // namespace

QString StartFolder(QSettings& settings, FileKind kind) {
  const QString last = settings.value(Key(kind)).toString();
  // A remembered folder may since have been deleted or unmounted, so it counts only while it still
  // exists.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberFolder(QSettings& settings, FileKind kind, const QString& chosenFile) {
  if (chosenFile.isEmpty()) return;
  // Stores the folder without the file name: /work/a.dps is kept as /work.
  settings.setValue(Key(kind), QFileInfo(chosenFile).absolutePath());
}

}  // namespace ovelapp
