// The drawing surface on a QPainter: the canvas, PNG pictures and the gallery draw the
// painters through it, pixel for pixel as a QPainter drawing by hand would.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <optional>
#include <vector>

#include "render/style.h"
#include "render/surface/surface.h"

namespace ovel::render {

class QPainterSurface final : public Surface {
 public:
  // Sets up the fonts and pictures on first use (InitRender).
  explicit QPainterSurface(QPainter& p);

  void Save() override;
  void Restore() override;
  void Translate(double dx, double dy) override { p_.translate(dx, dy); }
  void Rotate(double degrees) override { p_.rotate(degrees); }
  void Scale(double sx, double sy) override { p_.scale(sx, sy); }
  void ClipRect(const RectD& r) override;
  void SetAntialiasing(bool on) override { p_.setRenderHint(QPainter::Antialiasing, on); }

  void SetPen(const Pen& pen) override;
  void SetBrush(const Brush& brush) override;

  void DrawLine(PointD a, PointD b) override;
  void DrawPolyline(std::span<const PointD> points) override;
  void DrawPolygon(std::span<const PointD> points) override;
  void DrawRect(const RectD& r) override;
  void DrawEllipse(const RectD& r) override;
  void DrawArc(const RectD& r, double startDegrees, double spanDegrees) override;
  void DrawPath(const Path& path) override;
  void FillRect(const RectD& r, Argb colour) override;

  void DrawText(const RectD& box, unsigned align, std::string_view text, const Font& font,
                Argb colour) override;
  double LineHeight(const Font& font) override;

  void DrawPicture(Picture picture, const RectD& dest) override;

  QPainter& painter() { return p_; }

 private:
  // The pen and brush last set through the surface, while the QPainter still has them:
  // the painters set them before every shape, mostly to what is set already, and a
  // QPainter state change costs far more than the comparison.
  struct Set {
    std::optional<Pen> pen;
    std::optional<Brush> brush;
  };
  // The last font asked for, as a QFont with its metrics on this painter's device.
  struct TextFont {
    Font font;
    QFont qfont;
    QFontMetricsF metrics;
  };
  const TextFont& FontFor(const Font& font);

  QPainter& p_;
  Set set_;
  std::optional<TextFont> textFont_;
  std::vector<Set> saved_;
};

// The QFont for a surface font on this painter's device: sizes are points at 96 dots
// per inch whatever the device's resolution; without the family the generic sans-serif
// one stands in.
QFont ToQFont(const QPainter& p, const Font& font);

// The painters' text conventions (style.h) on a QPainter, for Qt drawings around the
// bodies (the gallery's captions): the Song font at a size in points on this painter's
// device, and one line whose layout box has its top-left corner at `origin`.
QFont SongFont(const QPainter& p, double points, bool bold = false);
void DrawText(QPainter& p, QPointF origin, const QString& text, const TextStyle& style = {});

inline QPointF ToQt(PointD p) {
  return {p.x, p.y};
}
inline QRectF ToQt(const RectD& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace ovel::render
