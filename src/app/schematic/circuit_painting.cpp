/*
 * Draws a circuit in canvas units and measures the area its bodies and bend points take up. Bodies
 * clear of the clip are skipped; wires come afterwards, so they lie over the bodies, and are drawn
 * whatever the clip is.
 */
#include "schematic/circuit_painting.h"

#include <QPolygon>

#include "schematic/painter_registry.h"
#include "schematic/wire_route.h"

namespace ovelapp {
namespace {

// A body's drawing may reach a little past its rectangle (pin ends, outlines).
constexpr int kBodyOverdraw = 8;

void PaintWires(QPainter& p, const ovel::Circuit& circuit) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  for (const ovel::Wire& w : circuit.wires()) {
    const auto route = RouteWire(WireAnchors(w), w.style);
    QPolygon poly;
    for (const ovel::Point& pt : route.points) poly << QPoint(pt.x, pt.y);
    if (poly.size() > 1) p.drawPolyline(poly);
  }
}

}  // namespace

void PaintCircuit(QPainter& p, ovel::Circuit& circuit, const QRect& clip) {
  for (const auto& c : circuit.components())
    if (BodyRect(*c)
            .adjusted(-kBodyOverdraw, -kBodyOverdraw, kBodyOverdraw, kBodyOverdraw)
            .intersects(clip))
      PaintComponent(p, *c);
  PaintWires(p, circuit);
}

QRect DrawnBounds(const ovel::Circuit& circuit) {
  QRect bounds;
  // Uniting with a null QRect returns the other rectangle, so the first body sets the bounds
  // without stretching them to the origin.
  for (const auto& c : circuit.components()) bounds |= BodyRect(*c);
  // Wires run between pins and through their bend points.
  for (const ovel::Wire& w : circuit.wires())
    for (const ovel::Point& p : w.bends) bounds |= QRect(p.x, p.y, 1, 1);
  return bounds;
}

// The 1 x 1 square keeps the result non-null even for an empty circuit.
QRect CircuitBounds(const ovel::Circuit& circuit) {
  return DrawnBounds(circuit) | QRect(0, 0, 1, 1);
}

}  // namespace ovelapp
