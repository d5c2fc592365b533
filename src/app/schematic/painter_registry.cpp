#include "schematic/painter_registry.h"

#include "circuit/input_devices.h"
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
  if (c.type() == ovel::OwnerType::Resistance) static_cast<ovel::TSimuResistance&>(c).Refresh();
  c.needsRepaint = false;
}

}  // namespace ovelapp
