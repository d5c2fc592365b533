/*
 * Turns drawing calls into two growing buffers, one of doubles and one of NUL-ended strings. Op
 * appends a command's code and fixed arguments; point lists and paths put a count there and append
 * their items straight after it, so a reader knows where the next command starts. Texts go through
 * String, and the numbers carry just the index it returns. Both buffers grow until Clear.
 */
#include "render/surface/canvas_surface.h"

#include "render/surface/text_layout.h"

namespace ovel::render {
namespace {

double Number(auto e) {
  return static_cast<double>(static_cast<int>(e));
}

}  // namespace

void CanvasSurface::Op(CanvasOp op, std::initializer_list<double> args) {
  numbers_.push_back(Number(op));
  numbers_.insert(numbers_.end(), args);
}

// Returns the index the string gets, counted from 0 since the last Clear, as a double ready for
// the number list.
double CanvasSurface::String(std::string_view s) {
  strings_.append(s);
  strings_.push_back('\0');
  return stringCount_++;
}

void CanvasSurface::Clear() {
  numbers_.clear();
  strings_.clear();
  stringCount_ = 0;
}

void CanvasSurface::SetPen(const Pen& pen) {
  Op(CanvasOp::Pen, {static_cast<double>(pen.colour), pen.width, Number(pen.style), Number(pen.cap),
                     Number(pen.join)});
}

void CanvasSurface::SetBrush(const Brush& brush) {
  Op(CanvasOp::Brush, {static_cast<double>(brush.colour), brush.solid ? 1.0 : 0.0});
}

void CanvasSurface::Points(CanvasOp op, std::span<const PointD> points) {
  // Writes nothing at all for fewer than two points, so a count in the list is at least 2.
  if (points.size() < 2) return;
  Op(op, {static_cast<double>(points.size())});
  for (PointD p : points) numbers_.insert(numbers_.end(), {p.x, p.y});
}

void CanvasSurface::DrawPolyline(std::span<const PointD> points) {
  Points(CanvasOp::Polyline, points);
}

void CanvasSurface::DrawPolygon(std::span<const PointD> points) {
  Points(CanvasOp::Polygon, points);
}

void CanvasSurface::DrawEllipse(const RectD& r) {
  Op(CanvasOp::Ellipse, {r.x, r.y, r.width, r.height});
}

void CanvasSurface::DrawArc(const RectD& r, double startDegrees, double spanDegrees) {
  Op(CanvasOp::Arc, {r.x, r.y, r.width, r.height, startDegrees, spanDegrees});
}

void CanvasSurface::DrawPath(const Path& path) {
  if (path.elements.empty()) return;
  Op(CanvasOp::Path, {static_cast<double>(path.elements.size())});
  for (const Path::Element& e : path.elements) {
    numbers_.push_back(Number(e.op));
    // The reader must derive the same point count from the element's code, as it is not written: a
    // Cubic is 1 + 6 numbers, a Close just 1.
    const int points = e.op == Path::Op::Cubic ? 3 : e.op == Path::Op::Close ? 0 : 1;
    for (int i = 0; i < points; ++i) numbers_.insert(numbers_.end(), {e.p[i].x, e.p[i].y});
  }
}

void CanvasSurface::FillRect(const RectD& r, Argb colour) {
  Op(CanvasOp::FillRect, {r.x, r.y, r.width, r.height, static_cast<double>(colour)});
}

void CanvasSurface::DrawText(const RectD& box, unsigned align, std::string_view text,
                             const Font& font, Argb colour) {
  if (text.empty()) return;
  const TextPlace place = PlaceText(box, align, font);
  // The family is stored before the text: the first text after Clear gets family 0 and text 1.
  const double family = String(font.family);
  Op(CanvasOp::Text,
     {place.x, place.y, Number(place.anchor), PixelSize(font), static_cast<double>(font.weight),
      static_cast<double>(colour), family, String(text)});
}

double CanvasSurface::LineHeight(const Font& font) {
  return kTextLineHeight * PixelSize(font);
}

void CanvasSurface::DrawPicture(Picture picture, const RectD& dest) {
  Op(CanvasOp::Picture, {Number(picture), dest.x, dest.y, dest.width, dest.height});
}

}  // namespace ovel::render
