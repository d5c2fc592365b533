// The dispatch reaches every class, keeps drawings within the announced overhang,
// leaves the painter as it found it, and survives odd state.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>
#include <limits>

#include "kinds/registry.h"
#include "render/pictures.h"
#include "render_fixture.h"

namespace ovel::render::testing {
namespace {

// The parameter is an owner type code held as an int; each test casts it back to OwnerType before
// creating the component.
class EveryKind : public ::testing::TestWithParam<int> {};

TEST_P(EveryKind, PaintsWithinTheBodyAndItsOverhang) {
  const auto type = static_cast<OwnerType>(GetParam());
  std::unique_ptr<Component> c = CreateComponent(type);
  // A label is set so that its text, too, has to stay within the allowed area.
  c->label = "LBL";
  const Drawing d(*c);
  const QRect painted = d.PaintedArea();
  ASSERT_FALSE(painted.isEmpty()) << c->className();
  // The body grown on each side by its overhang margin; paint may leave the body, but not this
  // rectangle.
  const QRect allowed = QRect(0, 0, c->bodyWidth, c->bodyHeight).marginsAdded(PaintOverhang());
  EXPECT_TRUE(allowed.contains(painted))
      << c->className() << " painted " << painted.left() << "," << painted.top() << " "
      << painted.width() << "x" << painted.height();
  // The drawing fills a good part of its body: the painter fits the body it is given.
  const QRect covered = painted.intersected(QRect(0, 0, c->bodyWidth, c->bodyHeight));
  // Compares bounding rectangles, not counts of painted pixels. Paint in the overhang is cut off
  // first, so it cannot make up for an empty body. A 70 x 73 body has 5110 units, so the covered
  // rectangle must exceed 1703.
  EXPECT_GT(covered.width() * covered.height(), c->bodyWidth * c->bodyHeight / 3) << c->className();
}

TEST_P(EveryKind, LeavesThePainterAsItFoundIt) {
  std::unique_ptr<Component> c = CreateComponent(static_cast<OwnerType>(GetParam()));
  QImage image(400, 400, QImage::Format_ARGB32);
  QPainter p(&image);
  // Every setting here differs from a new painter's default. A drawing that reset the painter to
  // defaults, instead of restoring what it was given, would therefore fail the comparisons below.
  p.setRenderHint(QPainter::Antialiasing, true);
  const QPen pen(Qt::green, 3);
  const QBrush brush(Qt::yellow);
  const QFont font(QStringLiteral("Serif"), 20);
  p.setPen(pen);
  p.setBrush(brush);
  p.setFont(font);
  // An offset that is not zero tells a restored transform from one reset to identity.
  p.translate(30, 40);
  PaintComponent(p, *c);
  EXPECT_EQ(p.pen(), pen);
  EXPECT_EQ(p.brush(), brush);
  EXPECT_EQ(p.font(), font);
  EXPECT_EQ(p.transform(), QTransform::fromTranslate(30, 40));
  EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
}

// Every kind registered, by owner type code.
std::vector<int> EveryOwnerType() {
  // Taken from the registry, so a newly registered kind runs through the EveryKind tests with no
  // change here.
  std::vector<int> types;
  for (const KindInfo* kind : Kinds()) types.push_back(static_cast<int>(kind->row.ownerType));
  return types;
}
INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::ValuesIn(EveryOwnerType()));

TEST(Dispatch, EveryKindHasAPainter) {
  for (const KindInfo* kind : Kinds())
    EXPECT_TRUE(HasPainter(kind->row.ownerType)) << kind->row.className;
}

TEST(Dispatch, SameDrawingAsTheClassPainter) {
  auto led = Make<TSimuLEDA>("发光二极管LED1");
  // Lit, so that the two drawings must also agree on live state and not just on the resting
  // picture.
  led->lit = 1;
  const Drawing viaDispatch(*led);
  // The canvas takes the body's size because QImage equality compares dimensions as well as
  // pixels.
  const Drawing direct(led->bodyWidth, led->bodyHeight, [&](QPainter& p) {
    QPainterSurface s(p);
    PaintTSimuLEDA(s, *led);
  });
  EXPECT_EQ(viaDispatch.image(), direct.image());
}

TEST(OddState, ExtremeAnglesAndPositionsStillDrawWhole) {
  // Finite values far beyond the int range, both infinities, NaN, and a value just under the
  // largest float: converting any of them straight to an integer would be undefined, and sines of
  // the non-finite ones are NaN.
  const float angles[] = {1e30f,
                          -1e30f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::nanf(""),
                          3.4e38f};
  auto motor = Make<TSimuMotor>("电机MOTOR1");
  auto servo = Make<TSimuServo>("舵机");
  const QRect motorAllowed = QRect(0, 0, 70, 73).marginsAdded(PaintOverhang());
  for (float a : angles) {
    motor->angle = a;
    servo->angle = a;
    const Drawing m(*motor), s(*servo);
    EXPECT_TRUE(motorAllowed.contains(m.PaintedArea())) << a;
    // The fan is there, whatever the angle.
    EXPECT_GT(m.Count({10, 5, 50, 50}, [](QRgb c) { return Near(c, 0xFFFF8C00, 6); }), 100) << a;
    // The servo is checked only for its horn: more than 100 pixels near the horn's grey, with no
    // bound on where paint may land.
    EXPECT_GT(s.Count({0, 0, 128, 144}, [](QRgb c) { return Near(c, 0xFFDCDCDC, 6); }), 100) << a;
  }
  auto pot = Make<TSimuResistance>("可调电阻R");
  // Neither NaN nor the infinity can be relied on to fail a plain range comparison in the same
  // way: NaN compares false with both limits. Here it is enough that the drawing stays within
  // bounds; WiperTest checks where the slider lands.
  for (double pos : {std::nan(""), -1e300, 1e300, std::numeric_limits<double>::infinity()}) {
    pot->position = pos;
    const Drawing d(*pot);
    EXPECT_TRUE(QRect(0, 0, 72, 179).marginsAdded(PaintOverhang()).contains(d.PaintedArea()));
  }
}

TEST(OddState, NonBinaryStateBytesCountAsOn) {
  auto bar = Make<TSimuBitDisp>("8位发光二极管");
  // 0xFF is neither 0 nor 1, so a painter that tested for exactly 1 would leave the bar dark. The
  // probe at 24,38 lies in the first bar, 7 units right of its left edge at 17.
  bar->leds.fill(0xFF);
  const Drawing d(*bar);
  EXPECT_EQ(d.At(24, 38), argb::kRed);
}

// --- Pictures, fonts, icons -----------------------------------------------------

struct PictureCase {
  // The expected size is in pixels, and the test also draws the picture at that size, unscaled.
  Picture picture;
  int width, height;
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, LoadsAtItsNativeSize) {
  const PictureCase& k = GetParam();
  EXPECT_EQ(PictureSize(k.picture), QSize(k.width, k.height));
  QImage image(k.width, k.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image's pixels are read.
    QPainter p(&image);
    DrawPicture(p, k.picture, QRectF(0, 0, k.width, k.height));
  }
  int painted = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) ? 1 : 0;
  // A low bar that only rules out a blank or nearly blank picture: the 51 x 51 fan needs more than
  // 102 of its 2601 pixels painted.
  EXPECT_GT(painted, k.width + k.height);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    ::testing::Values(
        PictureCase{Picture::Fan, 51, 51}, PictureCase{Picture::Potentiometer, 48, 157},
        PictureCase{Picture::SpareLed, 40, 60}, PictureCase{Picture::PushButton, 45, 121},
        PictureCase{Picture::ToggleSwitch, 84, 12}, PictureCase{Picture::Chip, 114, 251},
        PictureCase{Picture::Supply, 25, 23}, PictureCase{Picture::Ground, 39, 35},
        PictureCase{Picture::Speaker, 89, 74}, PictureCase{Picture::ServoHorn, 22, 68},
        PictureCase{Picture::Microphone, 96, 55}, PictureCase{Picture::Keypad, 261, 163}));

// The ground is opaque white and the size fixed, so two of these images differ only through the
// glyphs drawn on them.
QImage TextImage(const QString& text) {
  QImage image(80, 30, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  DrawText(p, {2, 2}, text);
  return image;
}

TEST(Fonts, SongFamilyRendersChineseGlyphs) {
  // Missing glyphs would all be the same box.
  EXPECT_NE(TextImage(QStringLiteral("欢迎")), TextImage(QStringLiteral("使用")));
  // An empty string leaves the plain ground, so this fails if no glyph is drawn at all.
  EXPECT_NE(TextImage(QStringLiteral("欢迎")), TextImage(QString()));
}

TEST(Fonts, TextIsAsLargeOnEveryDevice) {
  // Points count at 96 dots per inch whatever the device says, so a body looks the
  // same on a canvas and in an image of another resolution.
  QImage plain(10, 10, QImage::Format_ARGB32), dense(10, 10, QImage::Format_ARGB32);
  // Qt counts dots per metre: 3780 x 0.0254 is about 96 per inch, and 5000 x 0.0254 is 127.
  plain.setDotsPerMeterX(3780);  // 96 dots per inch
  plain.setDotsPerMeterY(3780);
  dense.setDotsPerMeterX(5000);  // about 127
  dense.setDotsPerMeterY(5000);
  QPainter pp(&plain), pd(&dense);
  // Each font is measured against its own device. A size left in plain points would come out about
  // 127/96, or 1.3 times, larger on the dense image, well past the half-pixel tolerance.
  const QFontMetricsF onPlain(SongFont(pp, 9), &plain), onDense(SongFont(pd, 9), &dense);
  EXPECT_NEAR(onPlain.height(), onDense.height(), 0.5);
  EXPECT_NEAR(onPlain.horizontalAdvance(QStringLiteral("PC6")),
              onDense.horizontalAdvance(QStringLiteral("PC6")), 0.5);
}

TEST(Fonts, SongResolvesToTheInstalledMingFont) {
  // The font belongs to the machine, not the program, so its absence skips the test instead of
  // failing it.
  if (!QFontDatabase::families().contains(QStringLiteral("AR PL UMing CN")))
    GTEST_SKIP() << "no AR PL UMing CN here";
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter p(&image);
  // QFontInfo reports the font actually matched, whereas QFont::family() would just repeat the
  // name requested.
  EXPECT_EQ(QFontInfo(SongFont(p, 9)).family(), QStringLiteral("AR PL UMing CN"));
}

TEST(Icons, ThirtyTwoDistinctIconsOfThirtyEightUnits) {
  for (int i = 0; i < kPaletteIconCount; ++i) {
    const QPixmap& icon = PaletteIcon(i);
    ASSERT_FALSE(icon.isNull()) << i;
    EXPECT_EQ(icon.size(), QSize(38, 38)) << i;
    const QImage image = icon.toImage();
    int painted = 0;
    for (int y = 0; y < 38; ++y)
      for (int x = 0; x < 38; ++x) painted += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    EXPECT_GT(painted, 60) << i;
    // Comparing with lower indexes only meets each pair once: icon 3 is checked against 0, 1 and
    // 2.
    for (int j = 0; j < i; ++j) EXPECT_NE(image, PaletteIcon(j).toImage()) << i << " " << j;
  }
  // One step outside either end must give a null pixmap.
  EXPECT_TRUE(PaletteIcon(-1).isNull());
  EXPECT_TRUE(PaletteIcon(kPaletteIconCount).isNull());
  // An item without an icon of its own shows its part's drawing instead.
  for (const PaletteItem& item : Palette()) {
    // Any number other than the marker must be a valid index, since one out of range yields a null
    // pixmap and fails here under the item's caption.
    if (item.icon != kNoPaletteIcon) {
      EXPECT_FALSE(PaletteIcon(item.icon).isNull()) << item.caption;
    }
  }
}

}  // namespace
}  // namespace ovel::render::testing
