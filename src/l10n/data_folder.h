// The programs' data folder, share/ovelsimu beside the folder of the running executable:
// in the build tree (build/bin -> build/share/ovelsimu) as in an installed tree
// (PREFIX/bin -> PREFIX/share/ovelsimu). Never a path fixed at build time.
#pragma once

#include <QString>

namespace ovel::l10n {

// Needs a QCoreApplication.
QString DataFolder();

}  // namespace ovel::l10n
