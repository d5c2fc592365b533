/*
 * Joins a relative path to the executable's folder; cleanPath resolves the ".." as text, without
 * looking at the disk.
 */
#include "l10n/data_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace ovel::l10n {

QString DataFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/ovelsimu"));
}

}  // namespace ovel::l10n
