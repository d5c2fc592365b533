// Discrete components: motor, potentiometer, the two LED kinds, push button, toggle
// switch, supply, ground, speaker, microphone and servo. Schematic symbols with the
// device's live state drawn over them.
#include <array>
#include <cmath>

#include "render/paint_component.h"
#include "render/painters.h"
#include "render/style.h"

namespace ovel::render {
namespace {

constexpr std::string_view kVccText = "+VCC";
constexpr std::string_view kGndText = "GND";

// The LED symbol below its supply or above its ground: series resistor, diode with
// its cathode bar, the two light arrows. The high-lit LED has it 6 units higher than
// the low-lit one; `dy` is that shift.
void PaintLedSymbol(Surface& s, double dy) {
  StrokeRect(s, {17, 35 + dy, 12, 23});
  const std::array<PointD, 4> diode = {
      {{11, 79 + dy}, {35, 79 + dy}, {23, 97 + dy}, {11, 79 + dy}}};
  StrokePolyline(s, diode);
  StrokeLine(s, {11, 97 + dy}, {35, 97 + dy});
  const std::array<PointD, 3> arrow1 = {{{43, 97 + dy}, {47, 92 + dy}, {50, 101 + dy}}};
  const std::array<PointD, 3> arrow2 = {{{40, 105 + dy}, {44, 100 + dy}, {47, 109 + dy}}};
  FillPolygon(s, arrow1, argb::kBlack);
  FillPolygon(s, arrow2, argb::kBlack);
  StrokeLines(s, {{40, 88 + dy, 49, 100 + dy}, {37, 96 + dy, 46, 108 + dy}});
}

// The bulb over the diode, translucent dark red when off, with a glint that is faint
// when off.
void PaintLedBulb(Surface& s, double dy, bool lit) {
  FillEllipse(s, {4, 68 + dy, 36, 36}, lit ? 0xEBFF0000 : 0xB4A80000);
  static constexpr std::array<PointD, 10> kGlint = {
      {{0, 0}, {1, -1}, {5, -3}, {10, -4}, {9, 0}, {3, 3}, {0, 9}, {-4, 10}, {-3, 5}, {-1, 1}}};
  FillPolygon(s, Translated(kGlint, 13, 77 + dy), lit ? argb::kWhite : 0xB4FFFFFF);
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

void PaintTSimuMotor(Surface& s, const TSimuMotor& c) {
  // The fan's hub sits 23.24 units into the picture; it turns about that point.
  Rotated(s, {33.24, 28.24}, c.angle, [&] { s.DrawPicture(Picture::Fan, {10, 5, 50, 50}); });
  PaintPinMarker(s, PinPoint(c, 0));
  PaintPinMarker(s, PinPoint(c, 1), argb::kRed);
  DrawLabel(s, c, {14, 56});
}
OVEL_BUILTIN_PAINTER(TSimuMotor, PaintTSimuMotor)

void PaintTSimuResistance(Surface& s, const TSimuResistance& c) {
  s.DrawPicture(Picture::Potentiometer, {1, 15, 47, 156});
  PaintPinMarkers(s, c);
  DrawLabel(s, c, {46, 126});
  DrawText(s, {10, 2}, kVccText);
  // The wiper arrow runs from the resistor at the slider's height to just short of the
  // wiper pin.
  const double sy = PotentiometerSliderCentreY(c.position);
  const PointD end = PinPoint(c, 0) - PointD{2, 0};
  if (sy == end.y) {
    StrokeLine(s, {34, sy}, end, argb::kBlue);
  } else {
    const std::array<PointD, 3> wiper = {{{34, sy}, {end.x, sy}, end}};
    StrokePolyline(s, wiper, argb::kBlue);
  }
  const std::array<PointD, 3> arrow = {{{34, sy}, {44, sy + 7}, {44, sy - 7}}};
  FillPolygon(s, arrow, argb::kBlue);
}
OVEL_BUILTIN_PAINTER(TSimuResistance, PaintTSimuResistance)

void PaintTSimuLEDA(Surface& s, const TSimuLEDA& c) {
  StrokeLines(s, {{10, 15, 36, 15}, {23, 15, 23, 35}, {23, 58, 23, 125}});
  PaintLedSymbol(s, 0);
  PaintPinMarkers(s, c);
  DrawLabel(s, c, {27, 110});
  DrawText(s, {10, 2}, kVccText);
  PaintLedBulb(s, 0, c.lit);
}
OVEL_BUILTIN_PAINTER(TSimuLEDA, PaintTSimuLEDA)

void PaintTSimuLEDB(Surface& s, const TSimuLEDB& c) {
  StrokeLines(s, {{23, 9, 23, 29},
                  {23, 52, 23, 116},
                  {5, 116, 41, 116},
                  {12, 121, 34, 121},
                  {16, 126, 30, 126},
                  {19, 131, 27, 131}});
  PaintLedSymbol(s, -6);
  PaintPinMarkers(s, c);
  DrawLabel(s, c, {27, 104});
  DrawText(s, {13, 134}, kGndText);
  PaintLedBulb(s, -6, c.lit);
}
OVEL_BUILTIN_PAINTER(TSimuLEDB, PaintTSimuLEDB)

void PaintTSimuAnNiuSwitch(Surface& s, const TSimuAnNiuSwitch& c) {
  s.DrawPicture(Picture::PushButton, {5, 15, 44, 120});
  PaintPinMarkers(s, c);
  DrawLabel(s, c, {44, 94});
  DrawText(s, {10, 2}, kVccText);
  // The contacts lie between x 21 and 27: S1's plunger bridges them from the right when
  // pressed, S2's from the left while at rest. Pressing moves either one 7 units left.
  const double x = c.normallyClosed ? (c.contactClosed ? 19 : 12) : (c.contactClosed ? 29 : 36);
  StrokeLines(s, {{x, 74, x, 102}, {x, 88, x + 10, 88}}, argb::kBlue, 4);
}
OVEL_BUILTIN_PAINTER(TSimuAnNiuSwitch, PaintTSimuAnNiuSwitch)

void PaintTSimuZhaDaoSwitch(Surface& s, const TSimuZhaDaoSwitch& c) {
  s.DrawPicture(Picture::ToggleSwitch, {11, 20, 83, 11});
  PaintPinMarkers(s, c);
  DrawLabel(s, c, {25, 5});
  StrokeLine(s, {38, 24}, c.closed ? PointD{66, 20} : PointD{60, 5}, argb::kBlue, 2);
}
OVEL_BUILTIN_PAINTER(TSimuZhaDaoSwitch, PaintTSimuZhaDaoSwitch)

void PaintTSimuVCC(Surface& s, const TSimuVCC& c) {
  s.DrawPicture(Picture::Supply, {6, 15, 24, 22});
  PaintPinMarkers(s, c);
  DrawText(s, {3, 2}, kVccText);
}
OVEL_BUILTIN_PAINTER(TSimuVCC, PaintTSimuVCC)

void PaintTSimuGND(Surface& s, const TSimuGND& c) {
  s.DrawPicture(Picture::Ground, {6, 10, 38, 34});
  PaintPinMarkers(s, c);
  DrawText(s, {13, 44}, kGndText);
}
OVEL_BUILTIN_PAINTER(TSimuGND, PaintTSimuGND)

void PaintTSimuSpeaker(Surface& s, const TSimuSpeaker& c) {
  s.DrawPicture(Picture::Speaker, {10, 2, 88, 73});
  PaintPinMarkers(s, c);
  DrawLabel(s, c, {4, 25});
  DrawText(s, {29, 58}, "SOUND");
}
OVEL_BUILTIN_PAINTER(TSimuSpeaker, PaintTSimuSpeaker)

void PaintTSimuMicphone(Surface& s, const TSimuMicphone& c) {
  s.DrawPicture(Picture::Microphone, {10, 5, 95, 54});
  PaintPinMarkers(s, c);
  DrawLabel(s, c, {43, 4});
  DrawText(s, {60, 38}, "MIC");
}
OVEL_BUILTIN_PAINTER(TSimuMicphone, PaintTSimuMicphone)

void PaintTSimuServo(Surface& s, const TSimuServo& c) {
  const RectD housing{40, 34, 46, 100};
  FillRect(s, housing, argb::kWhite);
  PaintPinMarkers(s, c);
  StrokeRect(s, housing);
  StrokeEllipse(s, {42, 37, 42, 42});
  // The horn's hub is 9 units right of and 54 below the picture's corner: the arm
  // pivots on the shaft at the circle's centre.
  Rotated(s, {63, 58}, c.angle, [&] { s.DrawPicture(Picture::ServoHorn, {54, 4, 21, 67}); });
}
OVEL_BUILTIN_PAINTER(TSimuServo, PaintTSimuServo)

}  // namespace ovel::render
