/*
 * Draws the session's circuit at normal scale and compares it pixel by pixel with a reference
 * picture read from disk. One pass over the area spanning both pictures counts the differing
 * pixels and paints the marked picture, which is saved only when the tolerance is exceeded.
 * Drawing text needs a running GUI application, so the caller starts Qt first.
 */
#include "picture_compare.h"

#include "render/circuit_painting.h"
#include "render/schematic_picture.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "render/qt/schematic_image.h"

namespace ovelcli {
namespace {

bool Differs(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) > kPixelSlack ||
         std::abs(qGreen(a) - qGreen(b)) > kPixelSlack ||
         std::abs(qBlue(a) - qBlue(b)) > kPixelSlack;
}

QRgb Faded(QRgb c) {
  // Squeezes brightness into 191 to 254 (black gives 191, white 191 + 63), so the red marks stand
  // out.
  const int grey = 191 + qGray(c) / 4;
  return qRgb(grey, grey, grey);
}

}  // namespace

bool CompareSchematic(Session& s, const std::string& reference, double tolerance,
                      const std::string& difference, std::string& found) {
  QImage want(QString::fromStdString(reference));
  if (want.isNull()) {
    found = "cannot read the reference picture " + reference + " as a PNG";
    return false;
  }
  want = want.convertToFormat(QImage::Format_RGB32);
  if (!ovel::render::PictureFits(ovel::render::PictureArea(s.sim.circuit()), 1.0, found))
    return false;
  const QImage got =
      ovel::render::SchematicImage(s.sim.circuit()).convertToFormat(QImage::Format_RGB32);
  // The larger width and height: 100x50 against 50x100 gives 100x100, and the corner in neither
  // picture counts as differing.
  const int w = std::max(want.width(), got.width()), h = std::max(want.height(), got.height());
  QImage marked(w, h, QImage::Format_RGB32);
  long long differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inWant = want.valid(x, y), inGot = got.valid(x, y);
      // The bounds tests come first, so pixel() is asked only for points inside both pictures.
      const bool differs = !inWant || !inGot || Differs(want.pixel(x, y), got.pixel(x, y));
      differing += differs ? 1 : 0;
      marked.setPixel(x, y, differs ? qRgb(255, 0, 0) : Faded(want.pixel(x, y)));
    }
  const double percent = 100.0 * static_cast<double>(differing) / (static_cast<double>(w) * h);
  if (percent <= tolerance) return true;
  char text[160];
  std::snprintf(text, sizeof text, "%.2f %% of the pixels differ (tolerance %g %%)", percent,
                tolerance);
  found = text;
  if (want.size() != got.size())
    found += "; the picture is " + std::to_string(got.width()) + "x" +
             std::to_string(got.height()) + ", the reference " + std::to_string(want.width()) +
             "x" + std::to_string(want.height());
  // A failed save only lengthens the message; the comparison has failed already.
  if (!difference.empty() && !marked.save(QString::fromStdString(difference), "PNG"))
    found += " (the difference picture could not be written)";
  return false;
}

}  // namespace ovelcli
