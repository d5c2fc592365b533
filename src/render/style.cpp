/*
 * Builds the painters' shared shapes, text and pin markers from basic Surface calls. The fill and
 * stroke helpers set both pen and brush before drawing, so they do not depend on what was set
 * earlier, but they leave their own settings behind; only FillRect passes its colour straight to
 * the surface. Text goes through DrawText, which supplies the Song font, and pin positions and
 * names come from the component's kind.
 */
#include "render/style.h"

#include <cmath>

#include "circuit/component.h"

namespace ovel::render {
namespace {

// Without a pen the shape gets no outline that would widen it.
void SetFill(Surface& s, Argb colour) {
  s.SetPen(Pen::None());
  s.SetBrush(Brush::Solid(colour));
}

void SetStroke(Surface& s, Argb colour, int width) {
  s.SetPen(MakePen(colour, width));
  s.SetBrush(Brush::None());
}

}  // namespace

Font SongFont(double points, bool bold) {
  return Font{std::string(kSongFamilyUtf8), points, bold ? kBoldWeight : kNormalWeight};
}

void DrawText(Surface& s, PointD origin, std::string_view text, const TextStyle& style) {
  // The box can have zero size because top-left alignment uses only its corner.
  s.DrawText({origin.x, origin.y, 0, 0}, kAlignTopLeft, text, SongFont(style.points, style.bold),
             style.colour);
}

void DrawVerticalText(Surface& s, PointD origin, std::string_view text, const TextStyle& style) {
  const double lineHeight = s.LineHeight(SongFont(style.points, style.bold));
  SavedState saved(s);
  // After a quarter turn clockwise the line's top faces right; shifting by the line
  // height keeps the whole layout box right of the origin, as a vertical layout has it.
  s.Translate(origin.x + lineHeight, origin.y);
  s.Rotate(90);
  DrawText(s, {0, 0}, text, style);
}

void DrawLabel(Surface& s, const Component& c, PointD origin) {
  DrawText(s, origin, c.label);
}

Pen MakePen(Argb colour, int width) {
  Pen pen;
  pen.colour = colour;
  pen.width = width;
  // A width of 1 keeps the cap and join that Pen starts with.
  if (width > 1) {
    pen.cap = LineCap::Flat;
    pen.join = LineJoin::Miter;
  }
  return pen;
}

void FillRect(Surface& s, const RectD& r, Argb colour) {
  s.FillRect(r, colour);
}

void FillEllipse(Surface& s, const RectD& r, Argb colour) {
  SetFill(s, colour);
  s.DrawEllipse(r);
}

void FillPolygon(Surface& s, std::span<const PointD> polygon, Argb colour) {
  SetFill(s, colour);
  s.DrawPolygon(polygon);
}

void StrokeRect(Surface& s, const RectD& r, Argb colour, int width) {
  SetStroke(s, colour, width);
  s.DrawRect(r);
}

void StrokeEllipse(Surface& s, const RectD& r, Argb colour, int width) {
  SetStroke(s, colour, width);
  s.DrawEllipse(r);
}

void StrokeLine(Surface& s, PointD a, PointD b, Argb colour, int width) {
  SetStroke(s, colour, width);
  s.DrawLine(a, b);
}

void StrokePolyline(Surface& s, std::span<const PointD> points, Argb colour, int width) {
  SetStroke(s, colour, width);
  s.DrawPolyline(points);
}

void StrokeLines(Surface& s, std::initializer_list<LineD> lines, Argb colour, int width) {
  SetStroke(s, colour, width);
  for (const LineD& line : lines) s.DrawLine({line.x1, line.y1}, {line.x2, line.y2});
}

std::vector<PointD> Translated(std::span<const PointD> points, double dx, double dy) {
  std::vector<PointD> out;
  out.reserve(points.size());
  for (PointD p : points) out.push_back({p.x + dx, p.y + dy});
  return out;
}

PointD PinPoint(const Component& c, int index) {
  // at() checks the range; a negative index turns into a huge size_t and is rejected too.
  const PinSpec& pin = c.kindSpec().pins().at(static_cast<size_t>(index));
  return {static_cast<double>(pin.x), static_cast<double>(pin.y)};
}

void PaintPinMarker(Surface& s, PointD pin, Argb colour) {
  // The circle is not centred on the pin: for a pin at (10, 20) it spans x 5 to 12 and y 15 to 22.
  FillEllipse(s, {pin.x - 5, pin.y - 5, 7, 7}, colour);
}

void PaintPinMarkers(Surface& s, const Component& c) {
  for (const PinSpec& pin : c.kindSpec().pins())
    PaintPinMarker(s, {static_cast<double>(pin.x), static_cast<double>(pin.y)});
}

void DrawPinNames(Surface& s, const Component& c, int first, int count, PointD offset) {
  const auto& pins = c.kindSpec().pins();
  for (int i = first; i < first + count; ++i) {
    const PinSpec& pin = pins.at(static_cast<size_t>(i));
    DrawText(s, PointD{static_cast<double>(pin.x), static_cast<double>(pin.y)} + offset, pin.name);
  }
}

// The order matters: the panel covers part of the silver, and the outline comes last so that
// neither fill hides it. With w = 100 the silver runs from x = -1 to 99.
void PaintPanelFrame(Surface& s, int w, int h, int iw, int ih, Argb panel) {
  FillRect(s, {-1, -1, static_cast<double>(w), static_cast<double>(h)}, argb::kSilver);
  FillRect(s, {10, 10, static_cast<double>(iw), static_cast<double>(ih)}, panel);
  StrokeRect(s, {-1, -1, static_cast<double>(w), static_cast<double>(h)});
}

// fmod keeps the sign, so 725 gives 5 and -450 gives -90, the same direction of turn. Infinity and
// NaN are caught first because fmod would return NaN for them.
double UsableAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  return std::fmod(degrees, 360.0);
}

}  // namespace ovel::render
