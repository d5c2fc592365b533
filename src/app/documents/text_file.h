// Program text files: read as UTF-8, or as GB18030 when the bytes are not valid
// UTF-8 (programs written on the original Chinese systems); written as UTF-8 with
// every line ending in CR LF.
#pragma once

#include <QString>
#include <QStringList>

namespace ovelapp {

// Decodes file bytes (the library decides: UTF-8, a byte order mark dropped, else
// GB18030); false with a reason when they are neither.
bool DecodeProgramText(const QByteArray& bytes, QString& text, QString& error);

// Splits text into lines at CR LF, LF or CR; a final line break adds no empty line.
QStringList SplitLines(const QString& text);

bool ReadProgramFile(const QString& path, QString& text, QString& error);
// Replaces the file in one step, so a failed write leaves the old file as it was.
bool WriteProgramFile(const QString& path, const QStringList& lines, QString& error);

}  // namespace ovelapp
