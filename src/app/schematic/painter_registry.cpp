/*
 * Picks a component's painter and runs it in body coordinates, restoring the QPainter's state
 * before the component is told it was drawn.
 */
#include "schematic/painter_registry.h"

#include "schematic/default_painter.h"

namespace ovelapp {
Painter PainterFor(ovel::OwnerType type) {
  Painter p = PainterTable()[static_cast<size_t>(type)];
  return p ? p : &PaintDefault;
}

void PaintComponent(QPainter& p, ovel::Component& c) {
  p.save();
  p.translate(c.x, c.y);
  PainterFor(c.type())(p, c);
  p.restore();
  c.Painted();
  c.needsRepaint = false;
}

}  // namespace ovelapp
