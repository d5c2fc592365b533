// The projects opened or saved last, newest first, at most eight, kept in the program's
// settings so that they are there at the next start.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace ovelapp {

class RecentFiles {
 public:
  static constexpr int kMaxFiles = 8;

  explicit RecentFiles(QSettings& settings) : settings_(settings) {}

  QStringList files() const;
  // Puts the file first (an absolute, clean path; the same file is listed once).
  void Add(const QString& path);
  void Remove(const QString& path);
  void Clear();

 private:
  void Store(const QStringList& files);

  QSettings& settings_;
};

// The settings of the desktop program (recent files, language).
QSettings& ProgramSettings();

}  // namespace ovelapp
