// The live state of the discrete components shows at the pixels that carry it.
#include <array>
#include <cmath>

#include "render_fixture.h"

namespace ovel::render::testing {
namespace {

constexpr QRgb kFanOrange = 0xFFFF8C00;
constexpr QRgb kHornGrey = 0xFFDCDCDC;

// --- LEDs ---------------------------------------------------------------------

struct LedCase {
  const char* caption;
  bool litWhenHigh;
  bool lit;
  QPoint bulb;   // inside the bulb, clear of the symbol's lines and the glint
  QPoint glint;  // inside the glint
  QRgb bulbColour;
};

class LedTest : public ::testing::TestWithParam<LedCase> {};

TEST_P(LedTest, BulbAndGlintFollowLit) {
  const LedCase& k = GetParam();
  std::unique_ptr<Component> led;
  if (k.litWhenHigh) {
    auto b = Make<TSimuLEDB>(k.caption);
    b->lit = k.lit;
    led = std::move(b);
  } else {
    auto a = Make<TSimuLEDA>(k.caption);
    a->lit = k.lit;
    led = std::move(a);
  }
  const Drawing d(*led);
  EXPECT_TRUE(Near(d.At(k.bulb.x(), k.bulb.y()), k.bulbColour))
      << Hex(d.At(k.bulb.x(), k.bulb.y()));
  const QRgb glint = d.At(k.glint.x(), k.glint.y());
  if (k.lit) {
    EXPECT_TRUE(Near(glint, argb::kWhite)) << Hex(glint);
  } else {
    // A faint glint: lighter than the dark bulb, but not white.
    EXPECT_FALSE(Near(glint, argb::kWhite, 20)) << Hex(glint);
    EXPECT_GT(qGreen(glint), qGreen(k.bulbColour) + 60) << Hex(glint);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Leds, LedTest,
    ::testing::Values(LedCase{"发光二极管LED0", false, true, {20, 88}, {16, 77}, 0xEBFF0000},
                      LedCase{"发光二极管LED0", false, false, {20, 88}, {16, 77}, 0xB4A80000},
                      LedCase{"发光二极管LED3", true, true, {20, 82}, {16, 71}, 0xEBFF0000},
                      LedCase{"发光二极管LED3", true, false, {20, 82}, {16, 71}, 0xB4A80000}));

// --- Push buttons -------------------------------------------------------------

struct ButtonCase {
  const char* caption;
  bool pressed;
  int plungerX;  // where the bar stands
  int otherX;    // where it stands in the other state
};

class ButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTest, PlungerStandsWhereTheContactSays) {
  const ButtonCase& k = GetParam();
  auto b = Make<TSimuAnNiuSwitch>(k.caption);
  if (std::string_view(k.caption) == "常闭按钮S2") b->MakeNormallyClosed();
  if (k.pressed) b->Press();
  const Drawing d(*b);
  for (int y : {76, 80, 95, 100}) {
    EXPECT_TRUE(IsBlue(d.At(k.plungerX, y))) << "x " << k.plungerX << " y " << y;
    EXPECT_FALSE(IsBlue(d.At(k.otherX, y))) << "x " << k.otherX << " y " << y;
  }
  // The stem leaves the bar to the right at y 88.
  EXPECT_TRUE(IsBlue(d.At(k.plungerX + 8, 88)));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest,
                         ::testing::Values(ButtonCase{"常开按钮S1", false, 36, 29},
                                           ButtonCase{"常开按钮S1", true, 29, 36},
                                           ButtonCase{"常闭按钮S2", false, 19, 12},
                                           ButtonCase{"常闭按钮S2", true, 12, 19}));

// --- Toggle switch ------------------------------------------------------------

TEST(ToggleSwitch, BladeLiesDownWhenClosedAndIsRaisedWhenOpen) {
  auto k = Make<TSimuZhaDaoSwitch>("开关K0");
  const Drawing open(*k);
  k->closed = 1;
  const Drawing closed(*k);
  // Closed: the blade runs from (38, 24) to (66, 20); open: up to (60, 5).
  EXPECT_TRUE(IsBlue(closed.At(52, 22)));
  EXPECT_FALSE(IsBlue(open.At(52, 22)));
  EXPECT_TRUE(IsBlue(open.At(49, 14)) || IsBlue(open.At(50, 14)) || IsBlue(open.At(48, 14)));
  EXPECT_EQ(closed.Count({44, 5, 20, 12}, IsBlue), 0);
}

// --- Servo --------------------------------------------------------------------

// The arm pivots on (63, 58); 40 units out along the arm lies between two holes.
struct ServoCase {
  float angle;
  QPoint armPoint;
};

class ServoTest : public ::testing::TestWithParam<ServoCase> {};

TEST_P(ServoTest, HornPointsAlongTheAngle) {
  const ServoCase& k = GetParam();
  auto s = Make<TSimuServo>("舵机");
  s->angle = k.angle;
  const Drawing d(*s);
  const QPoint probes[] = {{63, 18}, {103, 58}, {23, 58}};  // up, right, left
  for (const QPoint& probe : probes) {
    const bool expected = probe == k.armPoint;
    EXPECT_EQ(Near(d.At(probe.x(), probe.y()), kHornGrey, 6), expected)
        << "angle " << k.angle << " probe " << probe.x() << "," << probe.y() << " "
        << Hex(d.At(probe.x(), probe.y()));
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, ServoTest,
                         ::testing::Values(ServoCase{0, {63, 18}}, ServoCase{90, {103, 58}},
                                           ServoCase{-90, {23, 58}}));

// --- Motor --------------------------------------------------------------------

// A point 14.7 units from the hub (33.24, 28.24), `degrees` clockwise from straight up.
QPoint FanPoint(double degrees) {
  const double r = 14.7, a = degrees * M_PI / 180;
  return QPoint(static_cast<int>(std::lround(33.24 + r * std::sin(a))),
                static_cast<int>(std::lround(28.24 - r * std::cos(a))));
}

struct MotorCase {
  float angle;
  bool bladeUp;  // a blade covers the point straight up
  bool bladeAt60;
};

class MotorTest : public ::testing::TestWithParam<MotorCase> {};

TEST_P(MotorTest, FanTurnsClockwiseByTheAngle) {
  const MotorCase& k = GetParam();
  auto m = Make<TSimuMotor>("电机MOTOR1");
  m->angle = k.angle;
  const Drawing d(*m);
  const QPoint up = FanPoint(0), at60 = FanPoint(60);
  EXPECT_EQ(Near(d.At(up.x(), up.y()), kFanOrange, 6), k.bladeUp) << "angle " << k.angle;
  EXPECT_EQ(Near(d.At(at60.x(), at60.y()), kFanOrange, 6), k.bladeAt60) << "angle " << k.angle;
}

INSTANTIATE_TEST_SUITE_P(Angles, MotorTest,
                         ::testing::Values(MotorCase{0, true, false}, MotorCase{60, false, true},
                                           MotorCase{420, false, true},  // one turn and 60 degrees
                                           MotorCase{-300, false, true},
                                           MotorCase{120, true, false},
                                           MotorCase{std::nanf(""), true, false}));  // treated as 0

// --- Potentiometer ------------------------------------------------------------

struct WiperCase {
  double position;
  int sy;         // the slider centre's height
  bool straight;  // one straight stroke to the wiper
};

class WiperTest : public ::testing::TestWithParam<WiperCase> {};

TEST_P(WiperTest, ArrowFollowsTheSlider) {
  const WiperCase& k = GetParam();
  auto r = Make<TSimuResistance>("可调电阻R");
  r->position = k.position;
  EXPECT_EQ(PotentiometerSliderCentreY(k.position), k.sy);
  const Drawing d(*r);
  EXPECT_TRUE(IsBlue(d.At(55, k.sy)));  // the horizontal stroke
  EXPECT_TRUE(IsBlue(d.At(38, k.sy)));  // the arrowhead at the resistor
  EXPECT_TRUE(IsBlue(d.At(41, k.sy - 3)) && IsBlue(d.At(41, k.sy + 3)));
  // The rise at x 63 from the slider's height to the wiper pin at y 83, or none.
  const int rise = d.Count({63, 44, 1, 79}, IsBlue);
  if (k.straight) {
    EXPECT_LE(rise, 2);
  } else {
    EXPECT_GE(rise, std::abs(k.sy - 83));
    EXPECT_TRUE(IsBlue(d.At(63, (k.sy + 83) / 2)));
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, WiperTest,
                         ::testing::Values(WiperCase{0.0, 122, false}, WiperCase{0.5, 83, true},
                                           WiperCase{1.0, 44, false}, WiperCase{0.25, 102, false},
                                           WiperCase{-3.0, 122, false},  // clamped
                                           WiperCase{9.0, 44, false},
                                           WiperCase{std::nan(""), 122, false}));

// --- Keypad -------------------------------------------------------------------

TEST(Keypad, AHeldKeyDrawsItsPlungerFourUnitsLower) {
  auto k = Make<TSimuKeypad>("4×4键盘");
  k->PressKey(2, 1);  // legend "9"
  const Drawing d(*k);
  // Column 2's bar runs from x 148 to 174; row 1's bar is at y 40 when up, 44 when down.
  EXPECT_TRUE(IsBlue(d.At(150, 44)));
  EXPECT_FALSE(IsBlue(d.At(150, 39)));
  // Its neighbours stay up.
  EXPECT_TRUE(IsBlue(d.At(150, 13)));  // row 0, up at 14
  EXPECT_TRUE(IsBlue(d.At(150, 66)));  // row 2, up at 66
  EXPECT_TRUE(IsBlue(d.At(98, 40)));   // column 1, row 1
  EXPECT_FALSE(IsBlue(d.At(98, 44)));
}

TEST(Keypad, LegendsReadDownTheColumns) {
  auto k = Make<TSimuKeypad>("4×4键盘");
  const Drawing d(*k);
  auto red = [](QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80 && qAlpha(c) > 200;
  };
  // A legend's glyph lies right of its origin, below the bar.
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      const int x = std::array{51, 104, 156, 209}[static_cast<size_t>(col)];
      EXPECT_GT(d.Count({x, 18 + 26 * row, 8, 12}, red), 4) << col << "," << row;
    }
}

// --- Microcontroller ----------------------------------------------------------

TEST(Mcu, PinMarkersSitAtEveryPinAndTheWordRunsDownTheChip) {
  auto m = Make<TSimuMCU>("单片机MCU");
  const Drawing d(*m);
  for (const PinSpec& pin : m->kindSpec().pins())
    EXPECT_TRUE(Near(d.At(pin.x - 2, pin.y - 2), argb::kGrey)) << pin.name;
  // "VUDORUZER" in blue: tall and narrow, starting at y 95 right of x 91.
  const int blue = d.Count({91, 95, 20, 110}, IsBlue);
  EXPECT_GT(blue, 80);
  EXPECT_EQ(d.Count({40, 20, 40, 70}, IsBlue), 0);
}

}  // namespace
}  // namespace ovel::render::testing
