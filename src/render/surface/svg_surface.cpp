/*
 * Writes each shape at once as an SVG element into one output stream, with the current pen, brush,
 * transform and edge mode spelled out as attributes on the element itself. The transform is kept
 * as a matrix in the state rather than as nested groups. Clips are the exception: they open a
 * group that stays open across later shapes, so the state counts its open groups, and Save,
 * Restore and Finish work together to close them in the right order. Finish ends the document and
 * has to come after the last drawing call.
 */
#include "render/surface/svg_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "render/surface/text_layout.h"

namespace ovel::render {
namespace {

// Formats with four decimals and trims what is not needed: 12.5 goes from "12.5000" to "12.5", and
// 100 from "100.0000" to "100." to "100". The point stops the trimming from eating the zeros of
// the whole part. NaN and infinity become 0, since SVG has no such numbers.
std::string Num(double v) {
  if (!std::isfinite(v)) v = 0.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string Colour(Argb c) {
  // Room for '#', six digits and the NUL; the mask drops alpha, which would need two digits more.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFF));
  return buf;
}

// `name="#rrggbb"` and, when not opaque, `name-opacity="…"`.
std::string Paint(const char* name, Argb c) {
  std::string s = std::string(" ") + name + "=\"" + Colour(c) + "\"";
  const unsigned alpha = c >> 24;
  // An alpha of 128 gives 128 / 255, written as 0.502.
  if (alpha != 255) s += std::string(" ") + name + "-opacity=\"" + Num(alpha / 255.0) + "\"";
  return s;
}

// Works byte by byte, which suits UTF-8: the bytes of a multi-byte character never equal one of
// these ASCII characters.
std::string Escaped(std::string_view text) {
  std::string s;
  for (char ch : text) switch (ch) {
      case '&':
        s += "&amp;";
        break;
      case '<':
        s += "&lt;";
        break;
      case '>':
        s += "&gt;";
        break;
      case '"':
        s += "&quot;";
        break;
      default:
        s += ch;
    }
  return s;
}

std::string Points(std::span<const PointD> points) {
  std::string s;
  for (PointD p : points) {
    if (!s.empty()) s += ' ';
    s += Num(p.x) + "," + Num(p.y);
  }
  return s;
}

// The root element's view box and the part inside it, of a picture's document.
struct PictureParts {
  std::string viewBox;
  std::string_view body;
};

// Cuts a whole SVG document down to what can be nested in another, leaving behind the XML prolog
// and the root tag. The body is a view into `svg`, so that text must outlive the result; the view
// box is a copy. Empty parts come back when the root's tags are not found.
PictureParts Split(std::string_view svg) {
  const size_t open = svg.find("<svg");
  const size_t close = open == std::string_view::npos ? open : svg.find('>', open);
  // Searched from the end, so that an svg element nested in the picture does not cut the body
  // short.
  const size_t end = svg.rfind("</svg>");
  if (close == std::string_view::npos || end == std::string_view::npos || end < close) return {};
  PictureParts parts;
  const std::string_view root = svg.substr(open, close - open);
  if (const size_t vb = root.find("viewBox=\""); vb != std::string_view::npos) {
    // 9 is the length of `viewBox="`, so `from` is the first character of the value.
    const size_t from = vb + 9, to = root.find('"', from);
    if (to != std::string_view::npos) parts.viewBox = std::string(root.substr(from, to - from));
  }
  parts.body = svg.substr(close + 1, end - close - 1);
  return parts;
}

}  // namespace

SvgSurface::SvgSurface(int width, int height,
                       std::vector<std::pair<std::string, std::string>> familyStandIns)
    : familyStandIns_(std::move(familyStandIns)) {
  out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
       << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
}

// Closes what is still open from the inside out: the saved levels through Restore, then the groups
// of the outermost level, which Restore leaves alone once the stack is empty. Call it once, as
// each call appends a closing root tag.
std::string SvgSurface::Finish() {
  while (!saved_.empty()) Restore();
  for (; state_.openGroups > 0; --state_.openGroups) out_ << "</g>\n";
  out_ << "</svg>\n";
  return out_.str();
}

void SvgSurface::Save() {
  saved_.push_back(state_);
  // The saved copy keeps the outer level's count; starting again at 0 makes the matching Restore
  // close just the groups opened since this Save.
  state_.openGroups = 0;
}

void SvgSurface::Restore() {
  if (saved_.empty()) return;
  // Must run before the state is replaced, because the count belongs to the level being left.
  for (; state_.openGroups > 0; --state_.openGroups) out_ << "</g>\n";
  state_ = saved_.back();
  saved_.pop_back();
}

// Sets the matrix to m * n, so the newest transform acts on a point first. After Translate(10, 0)
// and Scale(2, 2), x = 3 lands at 2 * 3 + 10 = 16; the other order would give 26. The right side
// is built in full before the assignment, so reading through `m` is sound.
void SvgSurface::Multiply(const Matrix& n) {
  const Matrix& m = state_.m;
  state_.m = {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,       m.a * n.c + m.c * n.d,
              m.b * n.c + m.d * n.d, m.a * n.e + m.c * n.f + m.e, m.b * n.e + m.d * n.f + m.f};
}

void SvgSurface::Translate(double dx, double dy) {
  Multiply({1, 0, 0, 1, dx, dy});
}

void SvgSurface::Rotate(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  // With y growing downwards this turns clockwise: at 90 degrees the point (1, 0) moves to (0, 1),
  // below the origin.
  Multiply({c, s, -s, c, 0, 0});
}

void SvgSurface::Scale(double sx, double sy) {
  Multiply({sx, 0, 0, sy, 0, 0});
}

void SvgSurface::ClipRect(const RectD& r) {
  // The clip rectangle is given in user space; the group that clips has none of its own,
  // so the rectangle carries the current transform.
  const std::string id = "clip" + std::to_string(++clipCount_);
  out_ << "<clipPath id=\"" << id << "\"><rect x=\"" << Num(r.x) << "\" y=\"" << Num(r.y)
       << "\" width=\"" << Num(r.width) << "\" height=\"" << Num(r.height) << '"' << Transform()
       << "/></clipPath>\n<g clip-path=\"url(#" << id << ")\">\n";
  // The group stays open until this level is restored or the document finished. A further clip
  // nests inside it, so the two intersect.
  ++state_.openGroups;
}

std::string SvgSurface::Transform() const {
  const Matrix& m = state_.m;
  // The identity needs no attribute. Otherwise the result starts with a space, so callers can
  // append it directly after a closing quote.
  if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0) return {};
  return " transform=\"matrix(" + Num(m.a) + ' ' + Num(m.b) + ' ' + Num(m.c) + ' ' + Num(m.d) +
         ' ' + Num(m.e) + ' ' + Num(m.f) + ")\"";
}

// `closed` tells whether the brush applies; open shapes pass false and get no fill.
std::string SvgSurface::Attributes(bool closed) const {
  std::string s = Transform();
  const Pen& pen = state_.pen;
  if (pen.style == PenStyle::None) {
    s += " stroke=\"none\"";
  } else {
    s += Paint("stroke", pen.colour);
    if (pen.width != 1.0) s += " stroke-width=\"" + Num(pen.width) + "\"";
    s += pen.cap == LineCap::Flat    ? " stroke-linecap=\"butt\""
         : pen.cap == LineCap::Round ? " stroke-linecap=\"round\""
                                     : " stroke-linecap=\"square\"";
    s += pen.join == LineJoin::Miter   ? " stroke-linejoin=\"miter\""
         : pen.join == LineJoin::Round ? " stroke-linejoin=\"round\""
                                       : " stroke-linejoin=\"bevel\"";
    // Dash lengths follow the pen width but never drop below those of a one-unit line: width 3
    // gives dashes "12 6" and dots "3 6", width 0.5 gives "4 2" and "1 2".
    const double w = std::max(pen.width, 1.0);
    if (pen.style == PenStyle::Dash)
      s += " stroke-dasharray=\"" + Num(4 * w) + ' ' + Num(2 * w) + "\"";
    else if (pen.style == PenStyle::Dot)
      s += " stroke-dasharray=\"" + Num(w) + ' ' + Num(2 * w) + "\"";
  }
  // The "none" has to be written out, because SVG fills shapes with black by default, even open
  // lines.
  if (closed && state_.brush.solid)
    s += Paint("fill", state_.brush.colour);
  else
    s += " fill=\"none\"";
  if (!state_.antialias) s += " shape-rendering=\"crispEdges\"";
  return s;
}

void SvgSurface::DrawLine(PointD a, PointD b) {
  out_ << "<line x1=\"" << Num(a.x) << "\" y1=\"" << Num(a.y) << "\" x2=\"" << Num(b.x)
       << "\" y2=\"" << Num(b.y) << '"' << Attributes(false) << "/>\n";
}

void SvgSurface::DrawPolyline(std::span<const PointD> points) {
  if (points.size() < 2) return;
  out_ << "<polyline points=\"" << Points(points) << '"' << Attributes(false) << "/>\n";
}

void SvgSurface::DrawPolygon(std::span<const PointD> points) {
  if (points.size() < 2) return;
  out_ << "<polygon points=\"" << Points(points) << '"' << Attributes(true) << "/>\n";
}

void SvgSurface::DrawRect(const RectD& r) {
  out_ << "<rect x=\"" << Num(r.x) << "\" y=\"" << Num(r.y) << "\" width=\"" << Num(r.width)
       << "\" height=\"" << Num(r.height) << '"' << Attributes(true) << "/>\n";
}

void SvgSurface::DrawEllipse(const RectD& r) {
  out_ << "<ellipse cx=\"" << Num(r.x + r.width / 2) << "\" cy=\"" << Num(r.y + r.height / 2)
       << "\" rx=\"" << Num(r.width / 2) << "\" ry=\"" << Num(r.height / 2) << '"'
       << Attributes(true) << "/>\n";
}

void SvgSurface::DrawArc(const RectD& r, double startDegrees, double spanDegrees) {
  const double rx = r.width / 2, ry = r.height / 2, cx = r.x + rx, cy = r.y + ry;
  auto at = [&](double degrees) {
    const double t = degrees * std::numbers::pi / 180.0;
    // Subtracting the sine makes growing angles run counter-clockwise on screen.
    return PointD{cx + rx * std::cos(t), cy - ry * std::sin(t)};  // y grows downwards
  };
  // An arc of a full turn or more is drawn as two halves.
  const double span = std::clamp(spanDegrees, -360.0, 360.0);
  // SVG draws nothing for an arc that ends where it starts, so a full turn cannot be one piece.
  // Splitting above 180 degrees also keeps each piece within a half turn, which lets the large-arc
  // flag stay 0. A span of 270 from 0 goes through 135 and ends at 270.
  const int pieces = std::abs(span) > 180 ? 2 : 1;
  std::string d = "M" + Num(at(startDegrees).x) + "," + Num(at(startDegrees).y);
  for (int i = 1; i <= pieces; ++i) {
    const PointD p = at(startDegrees + span * i / pieces);
    // The last flag is the sweep: 0 runs counter-clockwise on screen, for a positive span, and 1
    // clockwise.
    d += " A" + Num(rx) + "," + Num(ry) + " 0 0 " + (span > 0 ? "0 " : "1 ") + Num(p.x) + "," +
         Num(p.y);
  }
  out_ << "<path d=\"" << d << '"' << Attributes(false) << "/>\n";
}

void SvgSurface::DrawPath(const Path& path) {
  std::string d;
  bool closed = false;
  for (const Path::Element& e : path.elements) {
    if (!d.empty()) d += ' ';
    switch (e.op) {
      case Path::Op::Move:
        d += "M" + Num(e.p[0].x) + "," + Num(e.p[0].y);
        break;
      case Path::Op::Line:
        d += "L" + Num(e.p[0].x) + "," + Num(e.p[0].y);
        break;
      case Path::Op::Cubic:
        d += "C" + Num(e.p[0].x) + "," + Num(e.p[0].y) + " " + Num(e.p[1].x) + "," + Num(e.p[1].y) +
             " " + Num(e.p[2].x) + "," + Num(e.p[2].y);
        break;
      case Path::Op::Close:
        d += "Z";
        // One Close is enough to have the brush fill the whole element, including any outline in
        // it that was left open.
        closed = true;
        break;
    }
  }
  if (d.empty()) return;
  out_ << "<path d=\"" << d << '"' << Attributes(closed) << "/>\n";
}

// Takes its fill from `colour` and writes no stroke, which SVG then leaves out, so neither pen nor
// brush shows.
void SvgSurface::FillRect(const RectD& r, Argb colour) {
  out_ << "<rect x=\"" << Num(r.x) << "\" y=\"" << Num(r.y) << "\" width=\"" << Num(r.width)
       << "\" height=\"" << Num(r.height) << '"' << Transform() << Paint("fill", colour)
       << (state_.antialias ? "" : " shape-rendering=\"crispEdges\"") << "/>\n";
}

std::string SvgSurface::FamilyList(const std::string& family) const {
  std::string list = "'" + Escaped(family) + "'";
  for (const auto& [name, standIns] : familyStandIns_)
    if (name == family) list += ", " + Escaped(standIns);
  return list + ", serif";
}

void SvgSurface::DrawText(const RectD& box, unsigned align, std::string_view text, const Font& font,
                          Argb colour) {
  // Gives the baseline point, which is what SVG's y means for text: a 9-point line is 12 pixels
  // high, so at the top of a box at y = 0 it sits at 0.88 * 12 = 10.56.
  const TextPlace place = PlaceText(box, align, font);
  const char* anchor = place.anchor == TextAnchor::Middle ? "middle"
                       : place.anchor == TextAnchor::End  ? "end"
                                                          : nullptr;
  out_ << "<text x=\"" << Num(place.x) << "\" y=\"" << Num(place.y) << '"' << Transform()
       << " font-family=\"" << FamilyList(font.family) << "\" font-size=\"" << Num(PixelSize(font))
       << '"'
       << (font.weight != kNormalWeight ? " font-weight=\"" + std::to_string(font.weight) + "\""
                                        : std::string())
       << Paint("fill", colour) << (anchor ? std::string(" text-anchor=\"") + anchor + "\"" : "")
       << " xml:space=\"preserve\">" << Escaped(text) << "</text>\n";
}

double SvgSurface::LineHeight(const Font& font) {
  return kTextLineHeight * PixelSize(font);
}

void SvgSurface::DrawPicture(Picture picture, const RectD& dest) {
  const PictureParts parts = Split(PictureSvg(picture));
  // Also covers a picture with empty text, for which Split finds no root element.
  if (parts.body.empty()) return;
  // The picture's view box is stretched into the rectangle, as the Qt drawing does.
  out_ << "<g" << Transform() << "><svg x=\"" << Num(dest.x) << "\" y=\"" << Num(dest.y)
       << "\" width=\"" << Num(dest.width) << "\" height=\"" << Num(dest.height) << '"'
       << (parts.viewBox.empty() ? "" : " viewBox=\"" + parts.viewBox + "\"")
       << " preserveAspectRatio=\"none\" overflow=\"visible\">" << parts.body << "</svg></g>\n";
}

}  // namespace ovel::render
