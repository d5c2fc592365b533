// Fixed symbols: where the inverting gates and flip-flop inputs differ, and the
// voltmeter's read-out.
#include "kinds/registry.h"
#include "render_fixture.h"

namespace ovel::render::testing {
namespace {

struct GateCase {
  const char* caption;
  int boxLeft;    // the box's left edge
  bool inverted;  // an inversion circle before the output line
};

class GateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateTest, BoxAndInversionCircleSitWhereTheKindSays) {
  const GateCase& k = GetParam();
  std::unique_ptr<Component> gate;
  for (const PaletteItem& item : Palette())
    if (std::string_view(k.caption) == item.caption) gate = CreateComponent(item.type);
  ASSERT_TRUE(gate);
  const Drawing d(*gate);
  const int other = k.boxLeft == 33 ? 37 : 33;
  EXPECT_TRUE(IsBlack(d.At(k.boxLeft, 35)));
  EXPECT_TRUE(IsEmpty(d.At(other, 35)));
  // The circle's upper right arc, clear of the box edge and the output line.
  EXPECT_EQ(d.Count({72, 38, 4, 3}, IsBlack) > 0, k.inverted);
  // The output line reaches the output pin's marker.
  EXPECT_TRUE(IsBlack(d.At(90, 42)));
}

INSTANTIATE_TEST_SUITE_P(Gates, GateTest,
                         ::testing::Values(GateCase{"非门1", 33, true},
                                           GateCase{"与门1", 37, false},
                                           GateCase{"或门1", 37, false},
                                           GateCase{"与非门1", 33, true},
                                           GateCase{"或非门1", 33, true}));

TEST(FlipFlops, OnlyTheJkClockInputCarriesAnInversionCircle) {
  auto d = Make<TSimuDFlipFlop>("D触发器1");
  auto jk = Make<TSimuJKFlipFlop>("JK触发器1");
  const Drawing dd(*d), jd(*jk);
  // CP's line is at y 64 in both; the circle (64, 60, 8, 8) rises above it.
  EXPECT_EQ(dd.Count({64, 60, 8, 3}, IsBlack), 0);
  EXPECT_GT(jd.Count({64, 60, 8, 3}, IsBlack), 0);
  // Both show the circles on S and R and the clock triangle's tip.
  for (const Drawing* f : {&dd, &jd}) {
    EXPECT_GT(f->Count({64, 24, 8, 3}, IsBlack), 0);
    EXPECT_TRUE(IsBlack(f->At(80, 64)) || IsBlack(f->At(79, 64)));
  }
  // The JK box is 18 units taller.
  EXPECT_TRUE(IsBlack(dd.At(100, 95)));
  EXPECT_TRUE(IsBlack(jd.At(100, 113)));
  EXPECT_TRUE(IsEmpty(jd.At(100, 95)));
}

TEST(Voltmeter, ReadingShowsInGreenInItsWindow) {
  auto v = Make<TSimuVoMeter>("电压表");
  auto green = [](QRgb c) { return c == argb::kPanelGreen; };
  const QRect inside(14, 37, 78, 24);  // the window without its green outline
  const Drawing initial(*v);
  EXPECT_GT(initial.Count(inside, green), 20);
  v->reading = "4.98765";
  const Drawing other(*v);
  EXPECT_GT(other.Count(inside, green), 20);
  EXPECT_NE(initial.image(), other.image());
  v->reading = "";
  EXPECT_EQ(Drawing(*v).Count(inside, green), 0);
}

}  // namespace
}  // namespace ovel::render::testing
