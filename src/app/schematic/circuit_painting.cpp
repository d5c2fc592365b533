#include "schematic/circuit_painting.h"

#include "render/circuit_painting.h"
#include "render/render.h"

namespace ovelapp {

void PaintCircuit(QPainter& p, const ovel::Circuit& circuit, const QRect& clip) {
  ovel::render::QPainterSurface surface(p);
  ovel::render::PaintCircuit(surface, circuit, {clip.x(), clip.y(), clip.width(), clip.height()});
}

QRect DrawnBounds(const ovel::Circuit& circuit) {
  const std::optional<ovel::Rect> r = ovel::render::DrawnBounds(circuit);
  return r ? QRect(r->x, r->y, r->width, r->height) : QRect();
}

QRect CircuitBounds(const ovel::Circuit& circuit) {
  return DrawnBounds(circuit) | QRect(0, 0, 1, 1);
}

}  // namespace ovelapp
