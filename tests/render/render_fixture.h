// Paints a component into a transparent image with room around its body and reads
// pixels back in body coordinates.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "circuit/catalogue.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "render/painters.h"
#include "render/render.h"
#include "render/style.h"

namespace ovel::render::testing {

// Room around the body, larger than any drawing's reach.
inline constexpr int kRoom = 40;

class Drawing {
 public:
  Drawing(int bodyWidth, int bodyHeight, const std::function<void(QPainter&)>& paint)
      : image_(bodyWidth + 2 * kRoom, bodyHeight + 2 * kRoom, QImage::Format_ARGB32) {
    image_.fill(Qt::transparent);
    QPainter p(&image_);
    p.translate(kRoom, kRoom);
    paint(p);
  }
  explicit Drawing(const Component& c)
      : Drawing(c.bodyWidth, c.bodyHeight, [&](QPainter& p) { PaintComponent(p, c); }) {}

  // The pixel at body coordinates (x, y), as non-premultiplied ARGB.
  QRgb At(int x, int y) const { return image_.pixel(x + kRoom, y + kRoom); }
  // Pixels in the body-coordinate rectangle for which `test` holds.
  int Count(const QRect& r, const std::function<bool(QRgb)>& test) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  // The smallest body-coordinate rectangle holding every painted pixel.
  QRect PaintedArea() const {
    QRect area;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        if (qAlpha(image_.pixel(x, y)) != 0) area |= QRect(x - kRoom, y - kRoom, 1, 1);
    return area;
  }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

// Colour tests with a little slack for compositing rounding.
inline bool Near(QRgb a, QRgb b, int slack = 2) {
  return std::abs(qAlpha(a) - qAlpha(b)) <= slack && std::abs(qRed(a) - qRed(b)) <= slack &&
         std::abs(qGreen(a) - qGreen(b)) <= slack && std::abs(qBlue(a) - qBlue(b)) <= slack;
}
inline bool IsBlack(QRgb c) {
  return Near(c, argb::kBlack, 8);
}
inline bool IsBlue(QRgb c) {
  return Near(c, argb::kBlue, 8);
}
inline bool IsEmpty(QRgb c) {
  return qAlpha(c) == 0;
}

inline std::string Hex(QRgb c) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "%08X", c);
  return buf;
}

// A fresh component of the palette item with the given caption, its label set.
template <typename T>
std::unique_ptr<T> Make(std::string_view caption) {
  for (const PaletteItem& item : Palette())
    if (caption == item.caption) {
      std::unique_ptr<Component> c = CreateComponent(item.type);
      c->label = item.label;
      auto* typed = dynamic_cast<T*>(c.get());
      if (!typed) break;
      c.release();
      return std::unique_ptr<T>(typed);
    }
  ADD_FAILURE() << "no palette item " << caption << " of that class";
  throw std::runtime_error("no such palette item");
}

}  // namespace ovel::render::testing
