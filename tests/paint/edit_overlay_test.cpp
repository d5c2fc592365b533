// The editor's overlay as both fronts draw it: each mark in its colour and line, where the
// editor put it, and nothing for an empty overlay.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/edit_overlay.h"

namespace ovel::render {
namespace {

// Writes down what is drawn, one line per shape: what, where, the pen's colour and style.
class Recorder final : public Surface {
 public:
  // Shapes are kept in call order and compared as a whole list, so a test pins the painting order
  // as well as each mark.
  std::vector<std::string> shapes;

  // Transforms are dropped, so recorded boxes are the coordinates passed in, untouched by any
  // translation or scale.
  void Save() override {}
  void Restore() override {}
  void Translate(double, double) override {}
  void Rotate(double) override {}
  void Scale(double, double) override {}
  void ClipRect(const RectD&) override {}
  void SetAntialiasing(bool) override {}
  // The pen is only remembered here; a later outline or polyline adds it to its own line.
  void SetPen(const Pen& p) override { pen_ = p; }
  void SetBrush(const Brush&) override {}
  void DrawLine(PointD, PointD) override { shapes.push_back("line"); }
  void DrawPolyline(std::span<const PointD> points) override {
    // A polyline records its point count and pen, not its coordinates.
    shapes.push_back("polyline " + std::to_string(points.size()) + Pen());
  }
  void DrawPolygon(std::span<const PointD>) override { shapes.push_back("polygon"); }
  void DrawRect(const RectD& r) override { shapes.push_back("rect " + Box(r) + Pen()); }
  void DrawEllipse(const RectD&) override { shapes.push_back("ellipse"); }
  void DrawArc(const RectD&, double, double) override { shapes.push_back("arc"); }
  void DrawPath(const Path&) override { shapes.push_back("path"); }
  void FillRect(const RectD& r, Argb colour) override {
    // A fill carries its own colour, so the current pen stays out of the text.
    shapes.push_back("fill " + Box(r) + " " + Hex(colour));
  }
  void DrawText(const RectD&, unsigned, std::string_view, const Font&, Argb) override {
    shapes.push_back("text");
  }
  double LineHeight(const Font&) override { return 12; }
  void DrawPicture(Picture, const RectD&) override { shapes.push_back("picture"); }

 private:
  static std::string Box(const RectD& r) {
    // The casts cut fractions towards zero: 8.9 would read as 8, and -0.5 as 0.
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
           " " + std::to_string(static_cast<int>(r.width)) + "x" +
           std::to_string(static_cast<int>(r.height));
  }
  static std::string Hex(Argb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", c);
    return buf;
  }
  std::string Pen() const {
    // Indexed by the style's numeric value, so the order must match the enum, and a fifth style
    // would need an entry here.
    static const char* const kStyles[] = {"solid", "dash", "dot", "none"};
    return " " + Hex(pen_.colour) + " " + kStyles[static_cast<int>(pen_.style)];
  }
  // Qualified because the member function Pen() hides the type's name within the class.
  ovel::render::Pen pen_;
};

TEST(EditOverlay, EachMarkInItsColourAndLine) {
  EditOverlay o;
  o.handles = {{10, 20}, {30, 40}};
  o.bendRing = Point{50, 60};
  o.band = Rect{5, 6, 100, 50};
  o.pendingWire = {{0, 0}, {70, 80}};
  // The origin is a real position, unlike an unset pin: its ring is expected at -4,-4, half of 8
  // up and left of the point.
  o.pendingPin = Point{0, 0};
  o.hoveredPin = Point{90, 90};
  Recorder r;
  PaintEditOverlay(r, o);
  // Handles are centred too: 10,20 gives a 5x5 fill from 8,18, two units either side of the middle
  // one.
  EXPECT_EQ(r.shapes, (std::vector<std::string>{
                          "fill 8,18 5x5 FF000000",
                          "fill 28,38 5x5 FF000000",
                          "rect 46,56 8x8 FFFF0000 solid",
                          "rect 5,6 100x50 FF000000 dot",
                          "polyline 2 FF808080 dash",
                          "rect -4,-4 8x8 FFFF0000 solid",
                          "rect 86,86 8x8 FF0078D7 solid",
                      }));
}

TEST(EditOverlay, AnEmptyOverlayDrawsNothing) {
  Recorder r;
  PaintEditOverlay(r, {});
  EXPECT_TRUE(r.shapes.empty());
}

}  // namespace
}  // namespace ovel::render
