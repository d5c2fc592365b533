/*
 * Renders a circuit through ovel::render and stores the result as a PNG or SVG file.
 * WriteSchematicPicture checks the scale, builds the whole picture in memory and hands the bytes
 * to Save, which alone touches the disk. A failure at any step returns false with a message in
 * error.
 */
#include "export/schematic_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

#include "render/circuit_painting.h"
#include "render/qt/schematic_image.h"
#include "render/schematic_picture.h"

namespace ovelapp {
namespace {

// Writes through a temporary file, so a failed write leaves an older picture intact.
bool Save(const QString& path, const QByteArray& bytes, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace

QRect PictureRect(const ovel::Circuit& circuit) {
  const ovel::Rect r = ovel::render::PictureArea(circuit);
  return {r.x, r.y, r.width, r.height};
}

QImage SchematicImage(const ovel::Circuit& circuit, double scale) {
  return ovel::render::SchematicImage(circuit, scale);
}

std::optional<PictureFormat> PictureFormatFor(const QString& path) {
  // Only the part after the last dot counts, so "a.svg.PNG" is a PNG; a name without an extension
  // gives nullopt.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return PictureFormat::Png;
  if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
  return std::nullopt;
}

bool WriteSchematicPicture(const ovel::Circuit& circuit, const QString& path, PictureFormat format,
                           double scale, QString& error) {
  // Written as a negation so that NaN, for which every ordering test is false, is refused along
  // with zero and negative scales.
  if (!(scale > 0.0) || scale > 16.0) {
    error = QStringLiteral("the scale must be above 0 and at most 16");
    return false;
  }
  if (format == PictureFormat::Svg)
    return Save(path, QByteArray::fromStdString(ovel::render::SchematicSvg(circuit, scale)), error);
  std::string tooLarge;
  // Asked before SchematicImage runs, so a bitmap that is too large is refused before it is drawn;
  // SVG has already returned above.
  if (!ovel::render::PictureFits(ovel::render::PictureArea(circuit), scale, tooLarge)) {
    error = QStringLiteral("%1: %2").arg(path, QString::fromStdString(tooLarge));
    return false;
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!SchematicImage(circuit, scale).save(&buffer, "PNG")) {
    error = QStringLiteral("cannot encode the picture of %1 as PNG").arg(path);
    return false;
  }
  return Save(path, png, error);
}

}  // namespace ovelapp
