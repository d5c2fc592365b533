/*
 * Carries out the Surface drawing calls on a borrowed QPainter, converting colours, pens, points
 * and fonts on the way. The pen and brush last set are remembered in set_, so that setting the
 * same one again costs only a comparison. Save and Restore move that memory in step with the
 * QPainter's own state stack, and text drawing, which sets a pen of its own, clears the remembered
 * pen. A pen or brush changed directly on the QPainter is not noticed, so such a change has to be
 * undone before the surface is used again.
 */
#include "render/qt/qpainter_surface.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <QVarLengthArray>

#include "render/pictures.h"
#include "render/render.h"

namespace ovel::render {
namespace {

constexpr double kReferenceDpi = 96.0;

QColor ToQColor(Argb colour) {
  return QColor::fromRgba(colour);
}

Qt::PenStyle ToQt(PenStyle style) {
  switch (style) {
    case PenStyle::Solid:
      return Qt::SolidLine;
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::None:
      return Qt::NoPen;
  }
  // Reached only by a value outside the enumerators; solid, like the square cap and bevel join
  // below, is QPen's own default.
  return Qt::SolidLine;
}

Qt::PenCapStyle ToQt(LineCap cap) {
  switch (cap) {
    case LineCap::Flat:
      return Qt::FlatCap;
    case LineCap::Square:
      return Qt::SquareCap;
    case LineCap::Round:
      return Qt::RoundCap;
  }
  return Qt::SquareCap;
}

Qt::PenJoinStyle ToQt(LineJoin join) {
  switch (join) {
    case LineJoin::Miter:
      return Qt::MiterJoin;
    case LineJoin::Bevel:
      return Qt::BevelJoin;
    case LineJoin::Round:
      return Qt::RoundJoin;
  }
  return Qt::BevelJoin;
}

using Points = QVarLengthArray<QPointF, 16>;

Points ToQt(std::span<const PointD> points) {
  Points out;
  out.reserve(static_cast<qsizetype>(points.size()));
  for (PointD p : points) out.append(QPointF(p.x, p.y));
  return out;
}

}  // namespace

QFont ToQFont(const QPainter& p, const Font& font) {
  QFont f(QString::fromUtf8(font.family.data(), static_cast<qsizetype>(font.family.size())));
  f.setStyleHint(QFont::SansSerif);
  const QPaintDevice* device = p.device();
  const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : kReferenceDpi;
  // Cancels the device's resolution so that text keeps its pixel size: 9 points on a 192 dpi
  // device become 4.5, which is again 12 pixels.
  f.setPointSizeF(font.points * kReferenceDpi / dpi);
  f.setWeight(static_cast<QFont::Weight>(font.weight));
  return f;
}

QPainterSurface::QPainterSurface(QPainter& p) : p_(p) {
  InitRender();
}

void QPainterSurface::Save() {
  p_.save();
  saved_.push_back(set_);
}

// After a matching Save, set_ goes back to what was known then, which is the state p_.restore()
// has just brought back.
void QPainterSurface::Restore() {
  p_.restore();
  if (saved_.empty()) {
    set_ = {};  // the QPainter's own saved state: unknown
    return;
  }
  set_ = saved_.back();
  saved_.pop_back();
}

void QPainterSurface::ClipRect(const RectD& r) {
  // Intersecting means a nested clip can only narrow the one already in force; the first clip has
  // nothing to intersect with and replaces.
  p_.setClipRect(ToQt(r), p_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void QPainterSurface::SetPen(const Pen& pen) {
  // An empty entry equals no pen, so the first call, and the first after DrawText, always reaches
  // the QPainter.
  if (set_.pen == pen) return;
  set_.pen = pen;
  if (pen.style == PenStyle::None) {
    p_.setPen(Qt::NoPen);
    return;
  }
  QPen q(ToQColor(pen.colour));
  q.setWidthF(pen.width);
  q.setStyle(ToQt(pen.style));
  q.setCapStyle(ToQt(pen.cap));
  q.setJoinStyle(ToQt(pen.join));
  p_.setPen(q);
}

void QPainterSurface::SetBrush(const Brush& brush) {
  if (set_.brush == brush) return;
  set_.brush = brush;
  if (brush.solid)
    p_.setBrush(ToQColor(brush.colour));
  else
    p_.setBrush(Qt::NoBrush);
}

void QPainterSurface::DrawLine(PointD a, PointD b) {
  p_.drawLine(ToQt(a), ToQt(b));
}

void QPainterSurface::DrawPolyline(std::span<const PointD> points) {
  const Points q = ToQt(points);
  p_.drawPolyline(q.constData(), static_cast<int>(q.size()));
}

void QPainterSurface::DrawPolygon(std::span<const PointD> points) {
  const Points q = ToQt(points);
  p_.drawPolygon(q.constData(), static_cast<int>(q.size()));
}

void QPainterSurface::DrawRect(const RectD& r) {
  p_.drawRect(ToQt(r));
}

void QPainterSurface::DrawEllipse(const RectD& r) {
  p_.drawEllipse(ToQt(r));
}

// arcMoveTo comes first because arcTo would otherwise join the arc to the path's start at (0, 0)
// with a line. strokePath uses the pen alone, so the current brush does not fill the arc.
void QPainterSurface::DrawArc(const RectD& r, double startDegrees, double spanDegrees) {
  QPainterPath path;
  path.arcMoveTo(ToQt(r), startDegrees);
  path.arcTo(ToQt(r), startDegrees, spanDegrees);
  p_.strokePath(path, p_.pen());
}

void QPainterSurface::DrawPath(const Path& path) {
  QPainterPath q;
  for (const Path::Element& e : path.elements) switch (e.op) {
      case Path::Op::Move:
        q.moveTo(ToQt(e.p[0]));
        break;
      case Path::Op::Line:
        q.lineTo(ToQt(e.p[0]));
        break;
      case Path::Op::Cubic:
        q.cubicTo(ToQt(e.p[0]), ToQt(e.p[1]), ToQt(e.p[2]));
        break;
      case Path::Op::Close:
        q.closeSubpath();
        break;
    }
  p_.drawPath(q);
}

void QPainterSurface::FillRect(const RectD& r, Argb colour) {
  p_.fillRect(ToQt(r), ToQColor(colour));
}

const QPainterSurface::TextFont& QPainterSurface::FontFor(const Font& font) {
  // Only one font is kept: the returned reference is good until a different font is asked for.
  if (!textFont_ || textFont_->font != font) {
    const QFont f = ToQFont(p_, font);
    textFont_.emplace(TextFont{font, f, QFontMetricsF(f, p_.device())});
  }
  return *textFont_;
}

void QPainterSurface::DrawText(const RectD& box, unsigned align, std::string_view text,
                               const Font& font, Argb colour) {
  const TextFont& f = FontFor(font);
  p_.setFont(f.qfont);
  p_.setPen(ToQColor(colour));
  // The QPainter now has the text's pen, so the remembered one no longer holds; without this the
  // next SetPen could be skipped wrongly.
  set_.pen.reset();
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The line is placed by its layout box: the baseline lies one ascent below its top.
  double x = box.x;
  // With a box 100 wide and a text 40 wide, centring adds 30 and right alignment 60; left
  // alignment needs no width.
  if (align & kAlignHCenter)
    x += (box.width - f.metrics.horizontalAdvance(s)) / 2;
  else if (align & kAlignRight)
    x += box.width - f.metrics.horizontalAdvance(s);
  double y = box.y + f.metrics.ascent();
  if (align & kAlignVCenter)
    y += (box.height - f.metrics.height()) / 2;
  else if (align & kAlignBottom)
    y += box.height - f.metrics.height();
  p_.drawText(QPointF(x, y), s);
}

double QPainterSurface::LineHeight(const Font& font) {
  return FontFor(font).metrics.height();
}

void QPainterSurface::DrawPicture(Picture picture, const RectD& dest) {
  render::DrawPicture(p_, picture, ToQt(dest));
}

}  // namespace ovel::render
