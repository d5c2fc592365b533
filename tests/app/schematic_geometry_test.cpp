// Pure geometry of the schematic: wire routing and hit tests, the keypad's key grid,
// the slider's track, and the wiring gesture's state.
#include <QTest>

#include "circuit/circuit.h"
#include "circuit/input_devices.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "schematic/wire_route.h"
#include "schematic/wiring_gesture.h"

using namespace ovelapp;
using ovel::LineStyle;
using ovel::Point;

Q_DECLARE_METATYPE(ovel::LineStyle)
Q_DECLARE_METATYPE(std::vector<ovel::Point>)

namespace {
const ovel::PaletteItem& Item(int n) {
  return *ovel::PaletteByItem(n);
}
}  // namespace

class SchematicGeometryTest : public QObject {
  Q_OBJECT
 private slots:
  void routesThroughAnchorsByStyle_data() {
    QTest::addColumn<LineStyle>("style");
    QTest::addColumn<std::vector<Point>>("expected");
    QTest::newRow("straight") << LineStyle::Straight
                              << std::vector<Point>{{0, 0}, {10, 20}, {30, 5}};
    QTest::newRow("curved drawn straight")
        << LineStyle::Curved << std::vector<Point>{{0, 0}, {10, 20}, {30, 5}};
    QTest::newRow("elbow horizontal: across, then down")
        << LineStyle::ElbowHorizontal
        << std::vector<Point>{{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 5}};
    QTest::newRow("elbow vertical: down, then across")
        << LineStyle::ElbowVertical
        << std::vector<Point>{{0, 0}, {0, 20}, {10, 20}, {10, 5}, {30, 5}};
  }
  void routesThroughAnchorsByStyle() {
    QFETCH(LineStyle, style);
    QFETCH(std::vector<Point>, expected);
    const std::vector<Point> anchors{{0, 0}, {10, 20}, {30, 5}};
    QCOMPARE(RouteWire(anchors, style).points, expected);
  }

  void segmentHitMapsLegsToAnchorSegments() {
    const std::vector<Point> anchors{{0, 0}, {10, 20}, {30, 5}};
    const RoutedWire r = RouteWire(anchors, LineStyle::ElbowHorizontal);
    QCOMPARE(SegmentAt(r, {5, 2}, 3.0), std::optional<int>(0));    // first leg, 2 away
    QCOMPARE(SegmentAt(r, {10, 15}, 3.0), std::optional<int>(0));  // the corner's down leg
    QCOMPARE(SegmentAt(r, {20, 21}, 3.0), std::optional<int>(1));
    QCOMPARE(SegmentAt(r, {5, 4}, 3.0), std::optional<int>());  // 4 away: missed
  }

  void unattachedWireHasNoAnchors() {
    ovel::Circuit c(ovel::CreateComponent);
    ovel::Component& led = c.Create(Item(7));
    ovel::Wire w;
    w.src = {&led, 0};
    QVERIFY(WireAnchors(w).empty());
    w.dst = {&led, 0};
    w.bends = {{5, 5}};
    QCOMPARE(WireAnchors(w), (std::vector<Point>{{24, 126}, {5, 5}, {24, 126}}));
  }

  void keypadGrid_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("column");  // -1: no key
    QTest::addColumn<int>("row");
    QTest::newRow("top left key") << 30 << 4 << 0 << 0;
    QTest::newRow("shared bound 135 is column 1") << 135 << 30 << 1 << 1;
    QTest::newRow("136 is column 2") << 136 << 56 << 2 << 2;
    QTest::newRow("bottom right key") << 240 << 107 << 3 << 3;
    QTest::newRow("left of the keys") << 29 << 10 << -1 << -1;
    QTest::newRow("right of the keys") << 241 << 10 << -1 << -1;
    QTest::newRow("above the keys") << 50 << 3 << -1 << -1;
    QTest::newRow("below the keys") << 50 << 108 << -1 << -1;
  }
  void keypadGrid() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, column);
    QFETCH(int, row);
    const auto key = ovel::TSimuKeypad::KeyAt({dx, dy});
    if (column < 0) {
      QVERIFY(!key);
    } else {
      QVERIFY(key);
      QCOMPARE(*key, (ovel::KeyCell{column, row}));
    }
  }

  void sliderTracksFromLowerToUpperEnd() {
    ovel::TSimuResistance pot;
    pot.x = 100;  // the slider is placed relative to the body
    pot.y = 50;
    QCOMPARE(*pot.sliderRect(), (ovel::Rect{34, 114, 27, 17}));
    QCOMPARE(pot.PositionAt({47, 122}), 0.0);
    QCOMPARE(pot.PositionAt({47, 44}), 1.0);
    QCOMPARE(pot.PositionAt({200, 83}), 0.5);   // nearest track point
    QCOMPARE(pot.PositionAt({47, -100}), 1.0);  // clamped
    pot.SlideTo({47, 83});
    QCOMPARE(pot.position, 0.5);
    QCOMPARE(pot.port(0).analog, 0.5);  // the wiper follows at once
    pot.SetPosition(1.0);
    QCOMPARE(*pot.sliderRect(), (ovel::Rect{34, 36, 27, 17}));
  }

  void wiringGesture() {
    ovel::Circuit c(ovel::CreateComponent);
    ovel::Component& mcu = c.Create(Item(14));
    ovel::Component& led = c.Create(Item(7));
    const ovel::PinRef a{&mcu, 13}, b{&led, 0}, other{&mcu, 0};
    using K = WiringOutcome;
    WiringGesture g;
    QCOMPARE(g.Release(c, a).kind, K::Nothing);
    QCOMPARE(g.Release(c, a).kind, K::Nothing);  // the same pin again stays pending
    QCOMPARE(g.count(), 1);
    const WiringOutcome join = g.Release(c, b);
    QCOMPARE(join.kind, K::Join);
    QCOMPARE(join.from, a);  // the first click gives the source
    QCOMPARE(join.to, b);
    QCOMPARE(g.count(), 0);
    c.Connect(join.from, join.to);
    // The duplicate is refused both ways and clears the pending pin.
    g.Release(c, b);
    QCOMPARE(g.Release(c, a).kind, K::Duplicate);
    QCOMPARE(g.count(), 0);
    // A release off any pin cancels.
    g.Release(c, a);
    g.Release(c, {});
    QCOMPARE(g.count(), 0);
    // Two pins of one component can be joined.
    g.Release(c, a);
    QCOMPARE(g.Release(c, other).kind, K::Join);
    // A pending pin whose component is gone joins nothing.
    g.Release(c, b);
    c.Remove(&led);
    QCOMPARE(g.Release(c, a).kind, K::Nothing);
  }
};

QTEST_GUILESS_MAIN(SchematicGeometryTest)
#include "schematic_geometry_test.moc"
