// Positions at the edges of the int range (a file may hold any): the drawn bounds and the
// clipping work them out without overflow, and a picture of parts far apart is refused
// with its size instead of failing inside the painter.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "kinds/factory.h"
#include "kinds/registry.h"
#include "render/circuit_painting.h"
#include "render/schematic_picture.h"
#include "render/surface/svg_surface.h"

namespace ovel::render {
namespace {

TEST(CircuitBounds, PositionsAtTheIntEdgesDoNotOverflow) {
  auto circuit = NewCircuit();
  Component* a = circuit->Place(*PaletteByItem(14));
  Component* b = circuit->Place(*PaletteByItem(7));
  a->x = INT_MAX, a->y = INT_MAX - 3;
  b->x = INT_MIN, b->y = INT_MIN;
  const std::optional<Rect> r = DrawnBounds(*circuit);
  ASSERT_TRUE(r);
  EXPECT_GT(r->width, 0);
  EXPECT_GT(r->height, 0);
  // Room for a margin either side.
  EXPECT_LE(static_cast<long long>(r->x) + r->width, INT_MAX - 65536LL);
  EXPECT_GE(r->x, INT_MIN + 65536LL);
  // Clipping near the edges is no overflow either, and draws nothing off the clip.
  SvgSurface s(10, 10, {});
  PaintCircuit(s, *circuit, {INT_MAX - 5, INT_MAX - 5, 5, 5});
  PaintCircuit(s, *circuit, *r);
  std::string error;
  EXPECT_FALSE(PictureFits(PictureArea(*circuit), 1.0, error));
  EXPECT_NE(error.find("at most 16384 a side"), std::string::npos) << error;
}

TEST(CircuitBounds, APictureOfPartsFarApartIsRefusedWithItsSize) {
  auto circuit = NewCircuit();
  circuit->Place(*PaletteByItem(14))->x = 0;
  circuit->Place(*PaletteByItem(7))->x = 1'000'000'000;
  std::string error;
  EXPECT_FALSE(PictureFits(PictureArea(*circuit), 1.0, error));
  EXPECT_NE(error.find("the picture would be 1000000"), std::string::npos) << error;
  circuit->at(1).x = 5000;
  EXPECT_TRUE(PictureFits(PictureArea(*circuit), 1.0, error));
  EXPECT_FALSE(PictureFits(PictureArea(*circuit), 4.0, error));  // 20000 pixels wide
}

}  // namespace
}  // namespace ovel::render
