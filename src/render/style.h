// Drawing conventions shared by every painter: the recurring colours, pens, the
// "宋体" text drawn from the top-left corner of its layout box, pin markers, name
// labels, the panel frame of the display bodies, and state guards.
#pragma once

#include <QtGui/qrgb.h>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <initializer_list>

#include "fonts/song_font.h"

namespace ovel {
class Component;
}

namespace ovel::render {

// 32-bit ARGB values, as the drawings name them.
namespace argb {
inline constexpr QRgb kGrey = 0xFF808080;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kDarkRed = 0xFF800000;
inline constexpr QRgb kBlue = 0xFF0000FF;
inline constexpr QRgb kSilver = 0xFFC0C0C0;
inline constexpr QRgb kPanelGreen = 0xFF00FF64;  // LCD panel, voltmeter read-out
inline constexpr QRgb kTraceGreen = 0xFF00FF00;  // instrument icons
}  // namespace argb

// The family every text asks for; InitRender maps it to the installed Song/Ming font.
using fonts::kSongFamily;

struct TextStyle {
  double points = 9.0;
  bool bold = false;
  QRgb colour = argb::kBlack;
};

// Font sizes are points at 96 dots per inch (a 9-point text is 12 units high), on
// every paint device, so that a body looks the same in the canvas, in an image and
// in a test.
QFont SongFont(const QPainter& p, double points, bool bold = false);

// Draws one line of text whose layout box has its top-left corner at `origin`.
void DrawText(QPainter& p, QPointF origin, const QString& text, const TextStyle& style = {});
// The same, with the line turned a quarter turn clockwise: it runs from the origin
// downwards and its layout box lies right of the origin's x.
void DrawVerticalText(QPainter& p, QPointF origin, const QString& text, const TextStyle& style);
// The component's name label, 9-point regular black.
void DrawLabel(QPainter& p, const Component& c, QPointF origin);

// A pen of the given colour; wider pens end flat at their end points.
QPen MakePen(QRgb colour, int width = 1);

void FillRect(QPainter& p, const QRectF& r, QRgb colour);
void FillEllipse(QPainter& p, const QRectF& r, QRgb colour);
void FillPolygon(QPainter& p, const QPolygonF& polygon, QRgb colour);
void StrokeRect(QPainter& p, const QRectF& r, QRgb colour = argb::kBlack, int width = 1);
void StrokeEllipse(QPainter& p, const QRectF& r, QRgb colour = argb::kBlack, int width = 1);
void StrokeLine(QPainter& p, QPointF a, QPointF b, QRgb colour = argb::kBlack, int width = 1);
void StrokePolyline(QPainter& p, const QPolygonF& points, QRgb colour = argb::kBlack,
                    int width = 1);
// Lines given as x1, y1, x2, y2 quadruples, all in one pen.
void StrokeLines(QPainter& p, std::initializer_list<QLineF> lines, QRgb colour = argb::kBlack,
                 int width = 1);

// The catalogue's point of the component's pin `index`, relative to the body.
QPointF PinPoint(const Component& c, int index);

// A pin marker: a filled 7 x 7 circle whose box starts 5 units left of and above the
// pin's point.
void PaintPinMarker(QPainter& p, QPointF pin, QRgb colour = argb::kGrey);
// Grey markers on every pin of the component, at the catalogue's pin points.
void PaintPinMarkers(QPainter& p, const Component& c);

// Each pin's catalogue name, 9-point, at the pin's point moved by `offset`, for the pins
// first .. first + count - 1.
void DrawPinNames(QPainter& p, const Component& c, int first, int count, QPointF offset);

// The frame of the display bodies: silver (-1, -1, w, h), the inner panel
// (10, 10, iw, ih), and a black outline of the silver rectangle.
void PaintPanelFrame(QPainter& p, int w, int h, int iw, int ih, QRgb panel = argb::kBlack);

// An angle in degrees that a rotation can use: non-finite values become 0 and large
// ones are reduced to one turn, so that an angle that grows for hours still turns the
// drawing smoothly.
double UsableAngle(double degrees);

// Runs `paint` with the painter rotated by `degrees` (clockwise on screen) about
// `centre`, and restores the painter afterwards.
template <typename Paint>
void Rotated(QPainter& p, QPointF centre, double degrees, Paint&& paint) {
  p.save();
  p.translate(centre);
  p.rotate(UsableAngle(degrees));
  p.translate(-centre);
  paint();
  p.restore();
}

}  // namespace ovel::render
