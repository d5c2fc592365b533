// The drawing surface every painter draws on: shapes with a pen and a brush, text in a
// box, the part pictures by name, a transform and a clip, saved and restored as a stack.
// It knows nothing of any toolkit, so that the same painters draw on a QPainter (the
// canvas, PNG pictures, the gallery), into SVG text, or on any other backend.
//
// Coordinates are doubles in the current user space; angles are degrees, clockwise on
// screen (y grows downwards). Colours are 32-bit ARGB values.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ovel::render {

// 0xAARRGGBB.
using Argb = uint32_t;

struct PointD {
  double x = 0.0;
  double y = 0.0;
  friend PointD operator+(PointD a, PointD b) { return {a.x + b.x, a.y + b.y}; }
  friend PointD operator-(PointD a, PointD b) { return {a.x - b.x, a.y - b.y}; }
  friend PointD operator*(PointD a, double f) { return {a.x * f, a.y * f}; }
  bool operator==(const PointD&) const = default;
};

struct RectD {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  RectD translated(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
  bool operator==(const RectD&) const = default;
};

enum class PenStyle { Solid, Dash, Dot, None };
enum class LineCap { Flat, Square, Round };
enum class LineJoin { Miter, Bevel, Round };

// The outline of what is drawn next. The defaults are a one-unit solid black line with
// square caps and bevelled joins.
struct Pen {
  Argb colour = 0xFF000000;
  double width = 1.0;
  PenStyle style = PenStyle::Solid;
  LineCap cap = LineCap::Square;
  LineJoin join = LineJoin::Bevel;
  static Pen None() { return {0xFF000000, 1.0, PenStyle::None}; }
  bool operator==(const Pen&) const = default;
};

// The fill of what is drawn next: one colour, or nothing.
struct Brush {
  Argb colour = 0xFF000000;
  bool solid = false;
  static Brush Solid(Argb c) { return {c, true}; }
  static Brush None() { return {}; }
  bool operator==(const Brush&) const = default;
};

inline constexpr int kNormalWeight = 400;
inline constexpr int kBoldWeight = 700;

// A font by family (UTF-8), size in points at 96 dots per inch (a 9-point text is 12
// units high on every backend) and weight (400 regular, 700 bold).
struct Font {
  std::string family;
  double points = 9.0;
  int weight = kNormalWeight;
  bool bold() const { return weight >= kBoldWeight; }
  bool operator==(const Font&) const = default;
};

// Where a text sits in its box; one horizontal and one vertical flag combined. A box of
// no size with Left | Top puts the top-left corner of the line's layout box at its corner.
enum Align : unsigned {
  kAlignLeft = 0x1,
  kAlignRight = 0x2,
  kAlignHCenter = 0x4,
  kAlignTop = 0x20,
  kAlignBottom = 0x40,
  kAlignVCenter = 0x80,
  kAlignTopLeft = kAlignLeft | kAlignTop,
  kAlignCenter = kAlignHCenter | kAlignVCenter,
};

// The vector pictures of the part bodies, drawn by name.
enum class Picture {
  Fan = 0,            // motor
  Potentiometer = 1,  // supply, resistor track, ground
  SpareLed = 2,       // loaded with the others, drawn by no component
  PushButton = 3,
  ToggleSwitch = 4,
  Chip = 5,  // 28-pin microcontroller package
  Supply = 6,
  Ground = 7,
  Speaker = 8,
  ServoHorn = 9,
  Microphone = 10,
  Keypad = 11,
};
inline constexpr int kPictureCount = 12;

// An open or closed outline made of straight and cubic pieces.
struct Path {
  enum class Op { Move, Line, Cubic, Close };
  struct Element {
    Op op;
    PointD p[3];  // Move/Line: p[0]; Cubic: two control points, then the end point
  };
  std::vector<Element> elements;
  void MoveTo(PointD p) { elements.push_back({Op::Move, {p, {}, {}}}); }
  void LineTo(PointD p) { elements.push_back({Op::Line, {p, {}, {}}}); }
  void CubicTo(PointD c1, PointD c2, PointD end) { elements.push_back({Op::Cubic, {c1, c2, end}}); }
  void Close() { elements.push_back({Op::Close, {}}); }
};

class Surface {
 public:
  virtual ~Surface() = default;

  // The state stack: pen, brush, transform, clip and antialiasing.
  virtual void Save() = 0;
  virtual void Restore() = 0;

  virtual void Translate(double dx, double dy) = 0;
  virtual void Rotate(double degrees) = 0;
  virtual void Scale(double sx, double sy) = 0;
  // Narrows the clip to the rectangle (in user space) for what follows.
  virtual void ClipRect(const RectD& r) = 0;
  // Smooth edges, or crisp ones (the component bodies are drawn crisp).
  virtual void SetAntialiasing(bool on) = 0;

  virtual void SetPen(const Pen& pen) = 0;
  virtual void SetBrush(const Brush& brush) = 0;

  // Shapes in the current pen (and, for closed shapes, the current brush).
  virtual void DrawLine(PointD a, PointD b) = 0;
  virtual void DrawPolyline(std::span<const PointD> points) = 0;
  virtual void DrawPolygon(std::span<const PointD> points) = 0;
  virtual void DrawRect(const RectD& r) = 0;
  virtual void DrawEllipse(const RectD& r) = 0;
  // An arc of the ellipse in `r`, from `startDegrees` (0 is three o'clock) turning
  // `spanDegrees` counter-clockwise on screen, as a stroke.
  virtual void DrawArc(const RectD& r, double startDegrees, double spanDegrees) = 0;
  virtual void DrawPath(const Path& path) = 0;
  // Fills the rectangle with one colour, leaving pen and brush as they are.
  virtual void FillRect(const RectD& r, Argb colour) = 0;

  // One line of UTF-8 text in `font` and `colour`, placed in `box` by `align`.
  virtual void DrawText(const RectD& box, unsigned align, std::string_view text, const Font& font,
                        Argb colour) = 0;
  // The height of one line of text in the font (ascent plus descent).
  virtual double LineHeight(const Font& font) = 0;

  // The picture stretched into `dest`; a picture that cannot be drawn draws nothing.
  virtual void DrawPicture(Picture picture, const RectD& dest) = 0;
};

// Saves the surface's state and restores it when the scope ends.
class SavedState {
 public:
  explicit SavedState(Surface& s) : s_(s) { s_.Save(); }
  ~SavedState() { s_.Restore(); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  Surface& s_;
};

}  // namespace ovel::render
