/*
 * Converts between screen and canvas with one zoom and one scroll offset: a canvas coordinate
 * times the zoom, less the scroll, gives the screen pixel. The scroll is in screen pixels, so it
 * has to be worked out again whenever the zoom changes. SetZoom does that and clamps the factor;
 * ZoomStep and Fit both change the zoom through it.
 */
#include "edit/view.h"

#include <algorithm>
#include <cmath>

namespace ovel::edit {

PointF View::ToCanvasF(PointF screen) const {
  return {(screen.x + scroll_.x) / zoom_, (screen.y + scroll_.y) / zoom_};
}

Point View::ToCanvas(PointF screen) const {
  const PointF p = ToCanvasF(screen);
  // A plain cast would round towards zero: with scroll -10 and zoom 2, screen 5 gives -2.5, which
  // lies in unit -3, not -2.
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

Point View::ToScreen(Point canvas) const {
  return {static_cast<int>(std::lround(canvas.x * zoom_ - scroll_.x)),
          static_cast<int>(std::lround(canvas.y * zoom_ - scroll_.y))};
}

Rect View::ToScreen(const Rect& c) const {
  const int sx = static_cast<int>(std::lround(scroll_.x)),
            sy = static_cast<int>(std::lround(scroll_.y));
  if (zoom_ == 1.0) return {c.x - sx, c.y - sy, c.width, c.height};
  // Every pixel the scaled rectangle touches, and one more around it.
  const int left = static_cast<int>(std::floor(c.x * zoom_));
  const int top = static_cast<int>(std::floor(c.y * zoom_));
  const int right = static_cast<int>(std::ceil((c.x + c.width) * zoom_));
  const int bottom = static_cast<int>(std::ceil((c.y + c.height) * zoom_));
  // At zoom 0.5, x 3 with width 3 spans 1.5 to 3, widened to 1 to 3; with the border it starts at
  // 0 and is 4 wide, before the scroll is taken off.
  return {left - 1 - sx, top - 1 - sy, right - left + 2, bottom - top + 2};
}

bool View::SetZoom(double factor, std::optional<PointF> anchor) {
  factor = std::clamp(factor, kMinZoom, kMaxZoom);
  if (factor == zoom_) return false;
  // The canvas point under the anchor (the view's centre by default) stays put.
  const PointF at =
      anchor.value_or(PointF{std::floor((size_.x - 1) / 2), std::floor((size_.y - 1) / 2)});
  // Must be taken while the old zoom still holds. Going from zoom 1 without scroll to zoom 2, the
  // centre 319 of a 640 wide view needs scroll 638 - 319 = 319.
  const PointF fixed = ToCanvasF(at);
  zoom_ = factor;
  scroll_ = {static_cast<double>(std::lround(fixed.x * zoom_ - at.x)),
             static_cast<double>(std::lround(fixed.y * zoom_ - at.y))};
  return true;
}

double View::Stepped(double from, int steps) {
  double factor = from;
  for (int i = 0; i < std::abs(steps); ++i)
    factor = steps > 0 ? factor * kZoomStep : factor / kZoomStep;
  if (std::abs(factor - 1.0) < 0.01) factor = 1.0;
  return factor;
}

bool View::ZoomStep(int steps, std::optional<PointF> anchor) {
  return SetZoom(Stepped(zoom_, steps), anchor);
}

void View::Fit(const Rect& b) {
  const Rect bounds{b.x - kFitMargin, b.y - kFitMargin, b.width + 2 * kFitMargin,
                    b.height + 2 * kFitMargin};
  // The smaller ratio lets both sides fit, and the margin keeps the divisors above zero for an
  // empty rectangle. The scroll SetZoom leaves is overwritten next.
  SetZoom(std::min(size_.x / bounds.width, size_.y / bounds.height));
  scroll_ = {std::floor(bounds.x * zoom_), std::floor(bounds.y * zoom_)};
}

bool View::ScrollIntoView(const Rect& canvas) {
  const Rect r = ToScreen(canvas);
  const double w = size_.x, h = size_.y;
  if (r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h) return false;
  // In a 640 wide view, a rectangle 40 wide at screen x 700 should start at 300, so the scroll
  // grows by 400. One wider than the view is aligned to its left edge instead.
  scroll_.x += r.x - std::max(0.0, std::floor((w - r.width) / 2));
  scroll_.y += r.y - std::max(0.0, std::floor((h - r.height) / 2));
  return true;
}

}  // namespace ovel::edit
