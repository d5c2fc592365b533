/*
 * Turns program files into text and lists of lines into program files, with the ovel library doing
 * the decoding and disk access. ReadProgramFile passes the bytes it read through
 * DecodeProgramText. Failures return false with a message in error, and text is assigned only on
 * success.
 */
#include "documents/text_file.h"

#include <QFile>
#include <string>

#include "basic/program_text.h"
#include "project/project_file.h"

namespace ovelapp {

bool DecodeProgramText(const QByteArray& bytes, QString& text, QString& error) {
  std::string utf8, reason;
  if (!ovel::DecodeProgramText(std::string_view(bytes.constData(), bytes.size()), utf8, reason)) {
    error = QString::fromStdString(reason);
    return false;
  }
  text = QString::fromStdString(utf8);
  return true;
}

QStringList SplitLines(const QString& text) {
  QString t = text;
  // CR LF goes first: replacing single CRs before it would turn "A\r\nB" into "A\n\nB", with an
  // empty line too many.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = t.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool ReadProgramFile(const QString& path, QString& text, QString& error) {
  std::string bytes, err;
  if (!ovel::ReadWholeFile(QFile::encodeName(path).toStdString(), bytes, err,
                           ovel::kMaxProgramBytes, "a program")) {
    error = QString::fromLocal8Bit(err.c_str());
    return false;
  }
  QString reason;
  if (!DecodeProgramText(QByteArray::fromStdString(bytes), text, reason)) {
    error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
  }
  return true;
}

bool WriteProgramFile(const QString& path, const QStringList& lines, QString& error) {
  QByteArray out;
  // The last line gets its CR LF too, so SplitLines drops one empty piece and a list such as "A",
  // "" comes back whole.
  for (const QString& line : lines) out += line.toUtf8() + "\r\n";
  std::string err;
  if (!ovel::WriteFileAtomically(QFile::encodeName(path).toStdString(), out.toStdString(), err)) {
    error = QString::fromLocal8Bit(err.c_str());
    return false;
  }
  return true;
}

}  // namespace ovelapp
