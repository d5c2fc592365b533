#include "export/schematic_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "schematic/circuit_painting.h"

namespace ovelapp {
namespace {

// White room around the drawing: drawings reach up to 8 units past their bodies (pin
// ends, outlines, labels), and a few more keep them off the picture's edge.
constexpr int kMargin = 16;

QSize ScaledSize(QSize size, double scale) {
  return {std::max(1, static_cast<int>(std::lround(size.width() * scale))),
          std::max(1, static_cast<int>(std::lround(size.height() * scale)))};
}

void Paint(QPainter& p, ovel::Circuit& circuit, const QRect& area, double scale) {
  p.scale(scale, scale);
  p.translate(-area.topLeft());
  PaintCircuit(p, circuit, area);
}

// Writes through a temporary file, so a failed write leaves an older picture intact.
bool Save(const QString& path, const QByteArray& bytes, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

// The SVG names the families the drawing asked for ("宋体"); other renderers do not know
// the substitutions this program installs, so each such family is followed by its
// stand-ins and a generic family.
QByteArray WithStandInFamilies(QByteArray svg) {
  for (const QString& family : QFont::substitutions()) {
    QStringList list{family};
    list << QFont::substitutes(family) << QStringLiteral("serif");
    svg.replace(QStringLiteral("font-family=\"%1\"").arg(family).toUtf8(),
                QStringLiteral("font-family=\"%1\"").arg(list.join(QStringLiteral(", "))).toUtf8());
  }
  return svg;
}

QByteArray SvgBytes(ovel::Circuit& circuit, double scale) {
  const QRect area = PictureRect(circuit);
  const QSize size = ScaledSize(area.size(), scale);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  // At the CSS resolution other tools read the size in pixels as it is meant.
  svg.setResolution(96);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(QStringLiteral("Schematic"));
  {
    QPainter p(&svg);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    Paint(p, circuit, area, scale);
  }
  return WithStandInFamilies(buffer.data());
}

}  // namespace

QRect PictureRect(const ovel::Circuit& circuit) {
  QRect drawn = DrawnBounds(circuit);
  if (drawn.isNull()) drawn = QRect(0, 0, 1, 1);  // an empty circuit: a small white picture
  return drawn.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

QImage SchematicImage(ovel::Circuit& circuit, double scale) {
  const QRect area = PictureRect(circuit);
  QImage image(ScaledSize(area.size(), scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0);
  Paint(p, circuit, area, scale);
  return image;
}

std::optional<PictureFormat> PictureFormatFor(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return PictureFormat::Png;
  if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
  return std::nullopt;
}

bool WriteSchematicPicture(ovel::Circuit& circuit, const QString& path, PictureFormat format,
                           double scale, QString& error) {
  if (!(scale > 0.0) || scale > 16.0) {
    error = QStringLiteral("the scale must be above 0 and at most 16");
    return false;
  }
  if (format == PictureFormat::Svg) return Save(path, SvgBytes(circuit, scale), error);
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
