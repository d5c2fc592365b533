#include "documents/text_file.h"

#include <QFile>
#include <QStringDecoder>
#include <string>

#include "project/project_file.h"

namespace ovelapp {

QString DecodeProgramText(const QByteArray& bytes) {
  QByteArray data = bytes;
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(data);
  if (!utf8.hasError()) return text;
  // Qt reaches GB18030 through ICU; without it the best left is UTF-8 with its
  // replacement characters.
  QStringDecoder gb("GB18030");
  return gb.isValid() ? gb.decode(data) : text;
}

QStringList SplitLines(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = t.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool ReadProgramFile(const QString& path, QString& text, QString& error) {
  std::string bytes, err;
  if (!ovel::ReadWholeFile(QFile::encodeName(path).toStdString(), bytes, err)) {
    error = QString::fromLocal8Bit(err.c_str());
    return false;
  }
  text = DecodeProgramText(QByteArray::fromStdString(bytes));
  return true;
}

bool WriteProgramFile(const QString& path, const QStringList& lines, QString& error) {
  QByteArray out;
  for (const QString& line : lines) out += line.toUtf8() + "\r\n";
  std::string err;
  if (!ovel::WriteFileAtomically(QFile::encodeName(path).toStdString(), out.toStdString(), err)) {
    error = QString::fromLocal8Bit(err.c_str());
    return false;
  }
  return true;
}

}  // namespace ovelapp
