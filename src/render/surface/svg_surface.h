// The drawing surface written as SVG text, with no toolkit: the runner draws pictures of
// the schematic with it, and another renderer (a browser, rsvg-convert) shows them.
//
// Text is placed with the metrics a Song/Ming face has (ascent about 0.88 of the pixel
// size, one line about the pixel size), so a picture matches the Qt drawing but for the
// fonts themselves.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "render/surface/surface.h"

namespace ovel::render {

// The text of each part picture (an SVG document), by Picture; empty when not built in.
std::string_view PictureSvg(Picture picture);

class SvgSurface final : public Surface {
 public:
  // A picture `width` x `height` pixels. `familyStandIns` names, for a family the
  // drawings ask for, the families another renderer should try after it.
  SvgSurface(int width, int height,
             std::vector<std::pair<std::string, std::string>> familyStandIns = {});

  void Save() override;
  void Restore() override;
  void Translate(double dx, double dy) override;
  void Rotate(double degrees) override;
  void Scale(double sx, double sy) override;
  void ClipRect(const RectD& r) override;
  void SetAntialiasing(bool on) override { state_.antialias = on; }

  void SetPen(const Pen& pen) override { state_.pen = pen; }
  void SetBrush(const Brush& brush) override { state_.brush = brush; }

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

  // The finished document.
  std::string Finish();

 private:
  struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  };
  struct State {
    Matrix m;
    Pen pen;
    Brush brush;
    bool antialias = false;  // as a QPainter starts
    int openGroups = 0;  // clip groups opened at this level
  };

  void Multiply(const Matrix& by);
  // The common attributes of a shape: transform, stroke and fill, edge rendering.
  std::string Attributes(bool closed) const;
  std::string Transform() const;
  std::string FamilyList(const std::string& family) const;

  std::ostringstream out_;
  State state_;
  std::vector<State> saved_;
  std::vector<std::pair<std::string, std::string>> familyStandIns_;
  int clipCount_ = 0;
};

}  // namespace ovel::render
