#include "schematic/slider_geometry.h"

#include <algorithm>
#include <cmath>

namespace ovelapp {

using ovel::TSimuResistance;

namespace {
QPointF TrackPoint(const TSimuResistance& pot, double f) {
  const double x = TSimuResistance::kTrackLowerX +
                   f * (TSimuResistance::kTrackUpperX - TSimuResistance::kTrackLowerX);
  const double y = TSimuResistance::kTrackLowerY +
                   f * (TSimuResistance::kTrackUpperY - TSimuResistance::kTrackLowerY);
  return {pot.x + x, pot.y + y};
}
}  // namespace

QRect SliderRect(const TSimuResistance& pot) {
  const QPointF c = TrackPoint(pot, pot.position);
  const int w = TSimuResistance::kSliderWidth, h = TSimuResistance::kSliderHeight;
  // A slider of 27 x 17 centred on the lower end stands at (34, 114), as when created.
  // The slider's corner is kept in whole units; the small bias keeps exact fractions
  // such as one half from landing a unit low through rounding error.
  return {static_cast<int>(std::floor(c.x() + 1e-9)) - w / 2,
          static_cast<int>(std::floor(c.y() + 1e-9)) - h / 2, w, h};
}

double SliderPositionAt(const TSimuResistance& pot, QPointF p) {
  const QPointF a = TrackPoint(pot, 0.0), b = TrackPoint(pot, 1.0);
  const QPointF d = b - a;
  const double len2 = QPointF::dotProduct(d, d);
  if (len2 <= 0.0) return 0.0;
  return std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
}

}  // namespace ovelapp
