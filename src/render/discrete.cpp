// Discrete components: motor, potentiometer, the two LED kinds, push button, toggle
// switch, supply, ground, speaker, microphone and servo. Schematic symbols with the
// device's live state drawn over them.
#include <QPolygonF>
#include <cmath>

#include "render/painters.h"
#include "render/pictures.h"
#include "render/render.h"
#include "render/style.h"

namespace ovel::render {
namespace {

const QString kVccText = QStringLiteral("+VCC");
const QString kGndText = QStringLiteral("GND");

// The LED symbol below its supply or above its ground: series resistor, diode with
// its cathode bar, the two light arrows. The high-lit LED has it 6 units higher than
// the low-lit one; `dy` is that shift.
void PaintLedSymbol(QPainter& p, double dy) {
  StrokeRect(p, QRectF(17, 35 + dy, 12, 23));
  StrokePolyline(p, QPolygonF({{11, 79 + dy}, {35, 79 + dy}, {23, 97 + dy}, {11, 79 + dy}}));
  StrokeLine(p, {11, 97 + dy}, {35, 97 + dy});
  FillPolygon(p, QPolygonF({{43, 97 + dy}, {47, 92 + dy}, {50, 101 + dy}}), argb::kBlack);
  FillPolygon(p, QPolygonF({{40, 105 + dy}, {44, 100 + dy}, {47, 109 + dy}}), argb::kBlack);
  StrokeLines(p, {{40, 88 + dy, 49, 100 + dy}, {37, 96 + dy, 46, 108 + dy}});
}

// The bulb over the diode, translucent dark red when off, with a glint that is faint
// when off.
void PaintLedBulb(QPainter& p, double dy, bool lit) {
  FillEllipse(p, QRectF(4, 68 + dy, 36, 36), lit ? 0xEBFF0000 : 0xB4A80000);
  static const QPolygonF kGlint(
      {{0, 0}, {1, -1}, {5, -3}, {10, -4}, {9, 0}, {3, 3}, {0, 9}, {-4, 10}, {-3, 5}, {-1, 1}});
  FillPolygon(p, kGlint.translated(13, 77 + dy), lit ? argb::kWhite : 0xB4FFFFFF);
}

}  // namespace

int PotentiometerSliderCentreY(double position) {
  if (!(position > 0.0)) position = 0.0;  // also NaN
  if (position > 1.0) position = 1.0;
  constexpr double kLower = TSimuResistance::kTrackLowerY, kUpper = TSimuResistance::kTrackUpperY;
  // The canvas keeps the slider's top as a whole unit with its centre on the track, so
  // the centre's offset is the track point's rounded down. The small bias keeps exact
  // fractions such as one half from landing a unit low through rounding error.
  return static_cast<int>(std::floor(kLower - position * (kLower - kUpper) + 1e-9));
}

void PaintTSimuMotor(QPainter& p, const TSimuMotor& c) {
  // The fan's hub sits 23.24 units into the picture; it turns about that point.
  Rotated(p, {33.24, 28.24}, c.angle, [&] { DrawPicture(p, Picture::Fan, {10, 5, 50, 50}); });
  PaintPinMarker(p, PinPoint(c, 0));
  PaintPinMarker(p, PinPoint(c, 1), argb::kRed);
  DrawLabel(p, c, {14, 56});
}

void PaintTSimuResistance(QPainter& p, const TSimuResistance& c) {
  DrawPicture(p, Picture::Potentiometer, {1, 15, 47, 156});
  PaintPinMarkers(p, c);
  DrawLabel(p, c, {46, 126});
  DrawText(p, {10, 2}, kVccText);
  // The wiper arrow runs from the resistor at the slider's height to just short of the
  // wiper pin.
  const double sy = PotentiometerSliderCentreY(c.position);
  const QPointF end = PinPoint(c, 0) - QPointF(2, 0);
  if (sy == end.y())
    StrokeLine(p, {34, sy}, end, argb::kBlue);
  else
    StrokePolyline(p, QPolygonF({{34, sy}, {end.x(), sy}, end}), argb::kBlue);
  FillPolygon(p, QPolygonF({{34, sy}, {44, sy + 7}, {44, sy - 7}}), argb::kBlue);
}

void PaintTSimuLEDA(QPainter& p, const TSimuLEDA& c) {
  StrokeLines(p, {{10, 15, 36, 15}, {23, 15, 23, 35}, {23, 58, 23, 125}});
  PaintLedSymbol(p, 0);
  PaintPinMarkers(p, c);
  DrawLabel(p, c, {27, 110});
  DrawText(p, {10, 2}, kVccText);
  PaintLedBulb(p, 0, c.lit);
}

void PaintTSimuLEDB(QPainter& p, const TSimuLEDB& c) {
  StrokeLines(p, {{23, 9, 23, 29},
                  {23, 52, 23, 116},
                  {5, 116, 41, 116},
                  {12, 121, 34, 121},
                  {16, 126, 30, 126},
                  {19, 131, 27, 131}});
  PaintLedSymbol(p, -6);
  PaintPinMarkers(p, c);
  DrawLabel(p, c, {27, 104});
  DrawText(p, {13, 134}, kGndText);
  PaintLedBulb(p, -6, c.lit);
}

void PaintTSimuAnNiuSwitch(QPainter& p, const TSimuAnNiuSwitch& c) {
  DrawPicture(p, Picture::PushButton, {5, 15, 44, 120});
  PaintPinMarkers(p, c);
  DrawLabel(p, c, {44, 94});
  DrawText(p, {10, 2}, kVccText);
  // The contacts lie between x 21 and 27: S1's plunger bridges them from the right when
  // pressed, S2's from the left while at rest. Pressing moves either one 7 units left.
  const double x = c.normallyClosed ? (c.contactClosed ? 19 : 12) : (c.contactClosed ? 29 : 36);
  StrokeLines(p, {{x, 74, x, 102}, {x, 88, x + 10, 88}}, argb::kBlue, 4);
}

void PaintTSimuZhaDaoSwitch(QPainter& p, const TSimuZhaDaoSwitch& c) {
  DrawPicture(p, Picture::ToggleSwitch, {11, 20, 83, 11});
  PaintPinMarkers(p, c);
  DrawLabel(p, c, {25, 5});
  StrokeLine(p, {38, 24}, c.closed ? QPointF(66, 20) : QPointF(60, 5), argb::kBlue, 2);
}

void PaintTSimuVCC(QPainter& p, const TSimuVCC& c) {
  DrawPicture(p, Picture::Supply, {6, 15, 24, 22});
  PaintPinMarkers(p, c);
  DrawText(p, {3, 2}, kVccText);
}

void PaintTSimuGND(QPainter& p, const TSimuGND& c) {
  DrawPicture(p, Picture::Ground, {6, 10, 38, 34});
  PaintPinMarkers(p, c);
  DrawText(p, {13, 44}, kGndText);
}

void PaintTSimuSpeaker(QPainter& p, const TSimuSpeaker& c) {
  DrawPicture(p, Picture::Speaker, {10, 2, 88, 73});
  PaintPinMarkers(p, c);
  DrawLabel(p, c, {4, 25});
  DrawText(p, {29, 58}, QStringLiteral("SOUND"));
}

void PaintTSimuMicphone(QPainter& p, const TSimuMicphone& c) {
  DrawPicture(p, Picture::Microphone, {10, 5, 95, 54});
  PaintPinMarkers(p, c);
  DrawLabel(p, c, {43, 4});
  DrawText(p, {60, 38}, QStringLiteral("MIC"));
}

void PaintTSimuServo(QPainter& p, const TSimuServo& c) {
  const QRectF housing(40, 34, 46, 100);
  FillRect(p, housing, argb::kWhite);
  PaintPinMarkers(p, c);
  StrokeRect(p, housing);
  StrokeEllipse(p, QRectF(42, 37, 42, 42));
  // The horn's hub is 9 units right of and 54 below the picture's corner: the arm
  // pivots on the shaft at the circle's centre.
  Rotated(p, {63, 58}, c.angle, [&] { DrawPicture(p, Picture::ServoHorn, {54, 4, 21, 67}); });
}

}  // namespace ovel::render
