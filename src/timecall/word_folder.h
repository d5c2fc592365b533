// Where timecall's word recordings are: beside the program (how it is run from its build
// folder or a copied folder), or, for an installed program, with its data in
// ../share/ovelsimu/timecall.
#pragma once

#include <QDir>
#include <QString>

namespace timecall {

// The installed data folder when the program's folder has no word files and that folder
// exists; otherwise the program's folder (which then names the missing words).
QDir WordFolder(const QString& programFolder);

}  // namespace timecall
