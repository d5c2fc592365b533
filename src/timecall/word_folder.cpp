#include "word_folder.h"

namespace timecall {

QDir WordFolder(const QString& programFolder) {
  const QDir beside(programFolder);
  // XZ.wav opens every announcement: its presence marks a folder of word files.
  if (beside.exists(QStringLiteral("XZ.wav"))) return beside;
  const QDir installed(beside.filePath(QStringLiteral("../share/ovelsimu/timecall")));
  return installed.exists() ? QDir(installed.canonicalPath()) : beside;
}

}  // namespace timecall
