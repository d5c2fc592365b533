// The folder each kind of file dialog opens in: the one last used for that kind of file,
// else the user's documents folder; never the program's own folder.
#pragma once

#include <QSettings>
#include <QString>

namespace ovelapp {

enum class FileKind { Project, Program, Picture };

QString StartFolder(QSettings& settings, FileKind kind);
// Remembers the folder of a file chosen in a dialog of that kind (an empty name: none).
void RememberFolder(QSettings& settings, FileKind kind, const QString& chosenFile);

}  // namespace ovelapp
