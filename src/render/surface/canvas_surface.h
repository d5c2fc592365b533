// The drawing surface as a list of Canvas 2D commands: the web page's painters draw into
// it in WebAssembly, and the page's script replays the list on an HTML canvas
// (web/page/canvas_replay.js) in one go, instead of crossing into JavaScript for every
// line. Numbers go into one array of doubles, texts into a string table.
//
// Each command is its code followed by its numbers:
//   Save, Restore, Translate dx dy, Rotate degrees, Scale sx sy, Clip x y w h,
//   Antialias on, Pen argb width style cap join, Brush argb solid,
//   Line x1 y1 x2 y2, Polyline n x y..., Polygon n x y..., Rect x y w h, Ellipse x y w h,
//   Arc x y w h start span, Path n (op x y [x y x y])..., FillRect x y w h argb,
//   Text x y anchor px weight argb family text (strings by index), Picture index x y w h.
// Enumerations are the surface's own (PenStyle, LineCap, LineJoin, Path::Op, TextAnchor,
// Picture) as numbers; text is placed by the SVG backend's rule (text_layout.h).
#pragma once

#include <string>
#include <vector>

#include "render/surface/surface.h"

namespace ovel::render {

enum class CanvasOp {
  Save = 0,
  Restore,
  Translate,
  Rotate,
  Scale,
  Clip,
  Antialias,
  Pen,
  Brush,
  Line,
  Polyline,
  Polygon,
  Rect,
  Ellipse,
  Arc,
  Path,
  FillRect,
  Text,
  Picture,
};

class CanvasSurface final : public Surface {
 public:
  void Save() override { Op(CanvasOp::Save); }
  void Restore() override { Op(CanvasOp::Restore); }
  void Translate(double dx, double dy) override { Op(CanvasOp::Translate, {dx, dy}); }
  void Rotate(double degrees) override { Op(CanvasOp::Rotate, {degrees}); }
  void Scale(double sx, double sy) override { Op(CanvasOp::Scale, {sx, sy}); }
  void ClipRect(const RectD& r) override { Op(CanvasOp::Clip, {r.x, r.y, r.width, r.height}); }
  void SetAntialiasing(bool on) override { Op(CanvasOp::Antialias, {on ? 1.0 : 0.0}); }

  void SetPen(const Pen& pen) override;
  void SetBrush(const Brush& brush) override;

  void DrawLine(PointD a, PointD b) override { Op(CanvasOp::Line, {a.x, a.y, b.x, b.y}); }
  void DrawPolyline(std::span<const PointD> points) override;
  void DrawPolygon(std::span<const PointD> points) override;
  void DrawRect(const RectD& r) override { Op(CanvasOp::Rect, {r.x, r.y, r.width, r.height}); }
  void DrawEllipse(const RectD& r) override;
  void DrawArc(const RectD& r, double startDegrees, double spanDegrees) override;
  void DrawPath(const Path& path) override;
  void FillRect(const RectD& r, Argb colour) override;

  void DrawText(const RectD& box, unsigned align, std::string_view text, const Font& font,
                Argb colour) override;
  double LineHeight(const Font& font) override;

  void DrawPicture(Picture picture, const RectD& dest) override;

  // Empties the lists for the next drawing.
  void Clear();
  const std::vector<double>& numbers() const { return numbers_; }
  // The string table: every string followed by a NUL byte.
  const std::string& strings() const { return strings_; }

 private:
  void Op(CanvasOp op, std::initializer_list<double> args = {});
  void Points(CanvasOp op, std::span<const PointD> points);
  double String(std::string_view s);

  std::vector<double> numbers_;
  std::string strings_;
  int stringCount_ = 0;
};

}  // namespace ovel::render
