// The view of the canvas: the zoom and the scroll offset, canvas to screen and back, the
// zoom steps and fitting a rectangle into the view. 100 % is the unscaled drawing, where a
// canvas unit is a screen pixel.
#pragma once

#include <optional>

#include "circuit/geometry.h"

namespace ovel::edit {

class View {
 public:
  static constexpr double kMinZoom = 0.1, kMaxZoom = 4.0;
  static constexpr double kZoomStep = 1.25;  // a quarter per step
  static constexpr int kFitMargin = 16;

  double zoom() const { return zoom_; }
  // The screen pixel of the canvas at the view's top-left corner (may be negative).
  PointF scroll() const { return scroll_; }
  void SetScroll(PointF s) { scroll_ = s; }
  // The view's size in screen pixels.
  PointF size() const { return size_; }
  void SetSize(PointF s) { size_ = s; }

  // Screen to canvas: add the scroll, divide by the zoom; whole units rounded down.
  PointF ToCanvasF(PointF screen) const;
  Point ToCanvas(PointF screen) const;
  Point ToScreen(Point canvas) const;
  // The screen rectangle covering every pixel a canvas rectangle touches.
  Rect ToScreen(const Rect& canvas) const;
  // A reach given in canvas units at 100 %: the same on the screen below 100 %, so a small
  // drawing stays as easy to hit.
  double Reach(double units) const { return zoom_ < 1.0 ? units / zoom_ : units; }

  // Sets the zoom (clamped), keeping the canvas point under `anchor` (the view's centre
  // when none) in place; false when it did not change.
  bool SetZoom(double factor, std::optional<PointF> anchor = std::nullopt);
  // Steps of a quarter up or down, landing on 100 % again on the way back.
  bool ZoomStep(int steps, std::optional<PointF> anchor = std::nullopt);
  static double Stepped(double from, int steps);
  // Zooms and scrolls so that the rectangle, with a margin, fills the view.
  void Fit(const Rect& bounds);
  // Scrolls a canvas rectangle into view, centred, unless it is already wholly in it;
  // false when it was.
  bool ScrollIntoView(const Rect& canvas);

 private:
  double zoom_ = 1.0;
  PointF scroll_;
  PointF size_{640, 480};
};

}  // namespace ovel::edit
