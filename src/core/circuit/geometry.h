// Points and rectangles in canvas units, shared by the circuit and the devices.
#pragma once

namespace ovel {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// A point between whole units (a pointer on a zoomed canvas, a slider along its track).
struct PointF {
  double x = 0.0;
  double y = 0.0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace ovel
