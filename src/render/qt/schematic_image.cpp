/*
 * Draws a circuit into a white image: PictureArea and ScaledPictureSize fix its region and pixel
 * size, then PaintCircuit paints through a QPainterSurface.
 */
#include "render/qt/schematic_image.h"

#include "render/circuit_painting.h"
#include "render/qt/qpainter_surface.h"
#include "render/schematic_picture.h"

namespace ovel::render {

QImage SchematicImage(const Circuit& circuit, double scale) {
  const Rect area = PictureArea(circuit);
  const PixelSize size = ScaledPictureSize(area, scale);
  QImage image(size.width, size.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0);
  QPainterSurface s(p);
  s.Scale(scale, scale);
  // Follows the scaling, so the shift is in canvas units.
  s.Translate(-area.x, -area.y);
  PaintCircuit(s, circuit, area);
  return image;
}

}  // namespace ovel::render
