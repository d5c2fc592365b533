/*
 * Keeps the list in the settings alone, without a cached copy: adding or removing reads it through
 * files(), edits it and writes it back with Store.
 */
#include "shell/recent_files.h"

#include <QFileInfo>

namespace ovelapp {
namespace {

const QString kKey = QStringLiteral("recentProjects");

// Works on the path text without resolving symbolic links, so a link and its target count as two
// entries.
QString Normalised(const QString& path) {
  return QFileInfo(path).absoluteFilePath();
}

}  // namespace

QStringList RecentFiles::files() const {
  QStringList files;
  // A hand-edited settings file may hold anything: keep only usable, distinct entries.
  for (const QString& f : settings_.value(kKey).toStringList()) {
    if (f.isEmpty() || files.contains(f)) continue;
    files << f;
    if (files.size() == kMaxFiles) break;
  }
  return files;
}

void RecentFiles::Add(const QString& path) {
  if (path.isEmpty()) return;
  const QString file = Normalised(path);
  QStringList list = files();
  // Removing first moves a known file to the front; a ninth file pushes out the oldest below.
  list.removeAll(file);
  list.prepend(file);
  Store(list.mid(0, kMaxFiles));
}

void RecentFiles::Remove(const QString& path) {
  QStringList list = files();
  list.removeAll(Normalised(path));
  Store(list);
}

void RecentFiles::Clear() {
  Store({});
}

void RecentFiles::Store(const QStringList& files) {
  settings_.setValue(kKey, files);
  // Writes at once instead of waiting for the event loop.
  settings_.sync();
}

QSettings& ProgramSettings() {
  static QSettings settings(QStringLiteral("ovelsimu"), QStringLiteral("ovelsimu"));
  return settings;
}

}  // namespace ovelapp
