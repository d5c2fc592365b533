// Drawing conventions shared by every painter: the recurring colours, pens, the
// "宋体" text drawn from the top-left corner of its layout box, pin markers, name
// labels, the panel frame of the display bodies, and state guards. Everything draws on
// a Surface, so that no painter depends on a toolkit.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "render/surface/surface.h"

namespace ovel {
class Component;
}

namespace ovel::render {

// 32-bit ARGB values, as the drawings name them.
namespace argb {
inline constexpr Argb kGrey = 0xFF808080;
inline constexpr Argb kBlack = 0xFF000000;
inline constexpr Argb kWhite = 0xFFFFFFFF;
inline constexpr Argb kRed = 0xFFFF0000;
inline constexpr Argb kDarkRed = 0xFF800000;
inline constexpr Argb kBlue = 0xFF0000FF;
inline constexpr Argb kSilver = 0xFFC0C0C0;
inline constexpr Argb kPanelGreen = 0xFF00FF64;  // LCD panel, voltmeter read-out
inline constexpr Argb kTraceGreen = 0xFF00FF00;  // instrument icons
}  // namespace argb

// The family every text asks for, UTF-8; InitRender maps it to the installed Song/Ming font.
inline constexpr std::string_view kSongFamilyUtf8 = "宋体";
// The installed families that stand in for it, as a CSS font-family list (for SVG).
inline constexpr const char* kSongStandIns =
    "'AR PL UMing CN', 'AR PL UMing TW', 'Noto Serif CJK SC', 'Noto Sans CJK SC'";

struct TextStyle {
  double points = 9.0;
  bool bold = false;
  Argb colour = argb::kBlack;
};

// The Song font at a size in points (at 96 dots per inch: a 9-point text is 12 units high
// on every backend, so that a body looks the same in the canvas, in an image and in a test).
Font SongFont(double points, bool bold = false);

// Draws one line of UTF-8 text whose layout box has its top-left corner at `origin`.
void DrawText(Surface& s, PointD origin, std::string_view text, const TextStyle& style = {});
// The same, with the line turned a quarter turn clockwise: it runs from the origin
// downwards and its layout box lies right of the origin's x.
void DrawVerticalText(Surface& s, PointD origin, std::string_view text, const TextStyle& style);
// The component's name label, 9-point regular black.
void DrawLabel(Surface& s, const Component& c, PointD origin);

// A pen of the given colour; wider pens end flat at their end points.
Pen MakePen(Argb colour, int width = 1);

void FillRect(Surface& s, const RectD& r, Argb colour);
void FillEllipse(Surface& s, const RectD& r, Argb colour);
void FillPolygon(Surface& s, std::span<const PointD> polygon, Argb colour);
void StrokeRect(Surface& s, const RectD& r, Argb colour = argb::kBlack, int width = 1);
void StrokeEllipse(Surface& s, const RectD& r, Argb colour = argb::kBlack, int width = 1);
void StrokeLine(Surface& s, PointD a, PointD b, Argb colour = argb::kBlack, int width = 1);
void StrokePolyline(Surface& s, std::span<const PointD> points, Argb colour = argb::kBlack,
                    int width = 1);
// Lines given as x1, y1, x2, y2 quadruples, all in one pen.
struct LineD {
  double x1, y1, x2, y2;
};
void StrokeLines(Surface& s, std::initializer_list<LineD> lines, Argb colour = argb::kBlack,
                 int width = 1);

// The points moved by (dx, dy).
std::vector<PointD> Translated(std::span<const PointD> points, double dx, double dy);

// The catalogue's point of the component's pin `index`, relative to the body.
PointD PinPoint(const Component& c, int index);

// A pin marker: a filled 7 x 7 circle whose box starts 5 units left of and above the
// pin's point.
void PaintPinMarker(Surface& s, PointD pin, Argb colour = argb::kGrey);
// Grey markers on every pin of the component, at the catalogue's pin points.
void PaintPinMarkers(Surface& s, const Component& c);

// Each pin's catalogue name, 9-point, at the pin's point moved by `offset`, for the pins
// first .. first + count - 1.
void DrawPinNames(Surface& s, const Component& c, int first, int count, PointD offset);

// The frame of the display bodies: silver (-1, -1, w, h), the inner panel
// (10, 10, iw, ih), and a black outline of the silver rectangle.
void PaintPanelFrame(Surface& s, int w, int h, int iw, int ih, Argb panel = argb::kBlack);

// An angle in degrees that a rotation can use: non-finite values become 0 and large
// ones are reduced to one turn, so that an angle that grows for hours still turns the
// drawing smoothly.
double UsableAngle(double degrees);

// Runs `paint` with the surface rotated by `degrees` (clockwise on screen) about
// `centre`, and restores the surface afterwards.
template <typename Paint>
void Rotated(Surface& s, PointD centre, double degrees, Paint&& paint) {
  SavedState saved(s);
  s.Translate(centre.x, centre.y);
  s.Rotate(UsableAngle(degrees));
  s.Translate(-centre.x, -centre.y);
  paint();
}

}  // namespace ovel::render
