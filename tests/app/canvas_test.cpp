// The canvas driven by mouse events: placing, dragging, wiring, the wire and delete
// dialogs, and the devices the mouse works.
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "circuit/input_devices.h"
#include "circuit/output_devices.h"
#include "dialogs/line_style_dialog.h"
#include "schematic/canvas.h"
#include "schematic/schematic_editor.h"
#include "schematic/wire_route.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "support/gui_helpers.h"
#include "support/window_test.h"

using namespace ovelapp;
using namespace ovelapp::testing;
using ovel::Component;
using ovel::PinPoint;
using ovel::Point;

namespace {
// Palette item numbers.
constexpr int kMcuItem = 14, kLed0Item = 7, kK0Item = 15, kS1Item = 4, kS2Item = 5;
constexpr int kPotItem = 6, kKeypadItem = 21, kScopeItem = 24, kVccItem = 12;
constexpr int kPB0 = 13;  // MCU pin index of PB0

Point Mid(Point a, Point b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
}  // namespace

class CanvasTest : public WindowTest {
  Q_OBJECT

  Component* Place(int item) { return testing::Place(*window_, item); }

  std::pair<Component*, Component*> McuAndLed() { return testing::McuAndLed(*window_); }

 private slots:
  // The road of one run: place, wire with two clicks, type the program, press Run.
  void programLightsTheLedWiredToPB0() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    QCOMPARE(circuit().wires().size(), size_t(1));
    QTest::keyClicks(&window_->memoEditor(), QStringLiteral("0 REM \"VUDORUZER\""));
    QTest::keyClick(&window_->memoEditor(), Qt::Key_Return);
    QTest::keyClicks(&window_->memoEditor(), QStringLiteral("10 REM \"DDRB 1\""));
    window_->buttons().run->click();
    QCOMPARE(window_->memoMessage().toPlainText(), QStringLiteral("开始"));
    auto* lamp = static_cast<ovel::TSimuLEDA*>(led);
    QTRY_VERIFY_WITH_TIMEOUT(lamp->lit, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(window_->memoMessage().toPlainText(), QStringLiteral("开始\n结束"),
                              10000);
    QVERIFY(window_->buttons().run->isEnabled());
  }

  void paletteItemPlacesOneComponentAtOrigin() {
    Component* mcu = Place(kMcuItem);
    QVERIFY(mcu);
    QCOMPARE(mcu->x, 0);
    QCOMPARE(mcu->y, 0);
    QCOMPARE(circuit().mcu(), mcu);
    QVERIFY(!Place(kMcuItem));  // the slot is taken: nothing happens
    QCOMPARE(circuit().size(), size_t(1));
    Component* k0 = Place(kK0Item);
    QVERIFY(k0);
    QCOMPARE(QString::fromStdString(k0->label), QStringLiteral("K0"));
  }

  void draggingBodyMovesItsPinsAndWires() {
    auto [mcu, led] = McuAndLed();
    QCOMPARE(led->x, 300);
    QCOMPARE(led->y, 0);
    QCOMPARE(PinPoint(*led, 0), (Point{324, 126}));

    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    QCOMPARE(circuit().wires().size(), size_t(1));

    Drag(canvas(), {100, 100}, {150, 150});
    QCOMPARE(mcu->x, 50);
    QCOMPARE(mcu->y, 50);
    QCOMPARE(PinPoint(*mcu, kPB0), (Point{93, 283}));
    const auto anchors = WireAnchors(circuit().wires()[0]);
    QCOMPARE(anchors.front(), (Point{93, 283}));
    QCOMPARE(anchors.back(), (Point{324, 126}));
  }

  void smallMovementIsNoDragAndTicksPauseDuringDrag() {
    Component* mcu = Place(kMcuItem);
    Press(canvas(), {100, 100});
    Move(canvas(), {102, 102});  // 4 units: not yet a drag
    QVERIFY(window_->tickSource().enabled());
    QCOMPARE(mcu->x, 0);
    Move(canvas(), {103, 102});
    QVERIFY(!window_->tickSource().enabled());
    QCOMPARE(mcu->x, 3);
    Release(canvas(), {103, 102});
    QVERIFY(window_->tickSource().enabled());
  }

  void twoClicksOnPinsMakeOneStraightWire() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*mcu, kPB0));
    QCOMPARE(window_->editor().wiring().count(), 1);
    Click(canvas(), PinPoint(*mcu, kPB0));  // the pending pin again stays pending
    QCOMPARE(window_->editor().wiring().count(), 1);
    // Within the 7 x 7 square, bounds included.
    const Point ledPin = PinPoint(*led, 0);
    Click(canvas(), {ledPin.x + 3, ledPin.y - 3});
    QCOMPARE(circuit().wires().size(), size_t(1));
    const ovel::Wire& w = circuit().wires()[0];
    QCOMPARE(w.src, (ovel::PinRef{mcu, kPB0}));
    QCOMPARE(w.dst, (ovel::PinRef{led, 0}));
    QCOMPARE(w.style, ovel::LineStyle::Straight);
    QVERIFY(w.bends.empty());
    QCOMPARE(window_->editor().wiring().count(), 0);
    // The net now joins them.
    QVERIFY(circuit().Linked({mcu, kPB0}, {led, 0}));
  }

  void releaseOffPinCancelsAndModifiedReleasesDoNot() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*mcu, kPB0));
    // (A right click cancels, on purpose: see the zoom test.)
    Click(canvas(), PinPoint(*led, 0), Qt::ShiftModifier);
    Click(canvas(), {500, 400}, Qt::ShiftModifier);
    QCOMPARE(window_->editor().wiring().count(), 1);  // still pending
    Click(canvas(), {500, 400});                      // empty canvas: cancelled
    QCOMPARE(window_->editor().wiring().count(), 0);
    Click(canvas(), PinPoint(*led, 0));
    QCOMPARE(circuit().wires().size(), size_t(0));
    QCOMPARE(window_->editor().wiring().pending(), (ovel::PinRef{led, 0}));
  }

  void duplicateWireIsRefusedInEitherDirection() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    Click(canvas(), PinPoint(*led, 0));
    Click(canvas(), PinPoint(*mcu, kPB0));
    QCOMPARE(circuit().wires().size(), size_t(1));
    QCOMPARE(window_->editor().wiring().count(), 0);
    Click(canvas(), PinPoint(*led, 0));  // another pin of the MCU still works
    Click(canvas(), PinPoint(*mcu, 0));
    QCOMPARE(circuit().wires().size(), size_t(2));
  }

  void laterPlacedComponentWinsOverlappingPins() {
    Component* mcu = Place(kMcuItem);
    Component* vcc = Place(kVccItem);  // VCC's pin (18, 38) lies near nothing of the MCU
    // Move VCC so that its pin sits 2 units from the MCU's pin 1.
    const Point mcuPin = PinPoint(*mcu, 1), vccPin = PinPoint(*vcc, 0);
    Drag(canvas(), {vcc->x + 10, vcc->y + 10},
         {vcc->x + 10 + mcuPin.x + 2 - vccPin.x, vcc->y + 10 + mcuPin.y - vccPin.y});
    QCOMPARE(PinPoint(*vcc, 0), (Point{mcuPin.x + 2, mcuPin.y}));
    QCOMPARE(circuit().FindPinAt({mcuPin.x + 1, mcuPin.y}), (ovel::PinRef{vcc, 0}));
  }

  void doubleClickOnWireDeletesItThroughTheDialog() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    Click(canvas(), PinPoint(*mcu, 0));
    Click(canvas(), PinPoint(*led, 0));
    QCOMPARE(circuit().wires().size(), size_t(2));

    AnswerModal(QStringLiteral("删除"));
    DoubleClick(canvas(), Mid(PinPoint(*mcu, kPB0), PinPoint(*led, 0)));
    QCOMPARE(circuit().wires().size(), size_t(1));
    QCOMPARE(circuit().wires()[0].src, (ovel::PinRef{mcu, 0}));  // the other wire stays
    QCOMPARE(circuit().size(), size_t(2));
  }

  void lineStyleDialogChangesStyleAndRemembersButtons() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    const Point mid = Mid(PinPoint(*mcu, kPB0), PinPoint(*led, 0));

    bool firstChecked = false;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<LineStyleDialog*>(modal);
      QVERIFY(dialog);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("连接线"));
      firstChecked = dialog->radio(0)->isChecked();
      dialog->radio(2)->click();
      dialog->findChild<QAbstractButton*>(QStringLiteral("Button1"))->click();
    });
    DoubleClick(canvas(), mid);
    QVERIFY(firstChecked);
    QCOMPARE(circuit().wires()[0].style, ovel::LineStyle::ElbowVertical);

    // Elbow vertical: down from the source first, then across.
    const Point src = PinPoint(*mcu, kPB0), dst = PinPoint(*led, 0);
    const Point corner{src.x, dst.y};
    bool thirdChecked = false;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<LineStyleDialog*>(modal);
      thirdChecked = dialog->radio(2)->isChecked();
      dialog->findChild<QAbstractButton*>(QStringLiteral("Button2"))->click();  // 取消
    });
    DoubleClick(canvas(), Mid(corner, dst));
    QVERIFY(thirdChecked);
    QCOMPARE(circuit().wires()[0].style, ovel::LineStyle::ElbowVertical);
  }

  void deleteDialogCancelKeepsAndDeleteRemovesWithWires() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));

    AnswerModal(QStringLiteral("取消"));
    DoubleClick(canvas(), {330, 40});
    QCOMPARE(circuit().size(), size_t(2));
    QCOMPARE(circuit().wires().size(), size_t(1));

    AnswerModal(QStringLiteral("删除"));
    DoubleClick(canvas(), {330, 40});
    QCOMPARE(circuit().size(), size_t(1));
    QCOMPARE(circuit().wires().size(), size_t(0));
    QCOMPARE(circuit().slot(3), nullptr);  // LED0's slot is free again
    QVERIFY(Place(kLed0Item));
  }

  void deletingTheComponentOfThePendingPinDropsIt() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*led, 0));
    QCOMPARE(window_->editor().wiring().count(), 1);
    AnswerModal(QStringLiteral("删除"));
    DoubleClick(canvas(), {330, 40});
    QCOMPARE(window_->editor().wiring().count(), 0);
    Click(canvas(), PinPoint(*mcu, kPB0));
    QCOMPARE(window_->editor().wiring().count(), 1);
    QCOMPARE(circuit().wires().size(), size_t(0));
  }

  void clickFlipsToggleSwitchAtOnce() {
    auto* k0 = static_cast<ovel::TSimuZhaDaoSwitch*>(Place(kK0Item));
    Click(canvas(), {50, 10});
    QCOMPARE(k0->closed, uint8_t(1));
    Click(canvas(), {50, 10});
    QCOMPARE(k0->closed, uint8_t(0));
  }

  void pushButtonsHoldTheirLevelWhilePressed_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("rest");
    QTest::newRow("S1 normally open") << kS1Item << 0 << 1;
    QTest::newRow("S2 normally closed") << kS2Item << 1 << 0;
  }
  void pushButtonsHoldTheirLevelWhilePressed() {
    QFETCH(int, item);
    QFETCH(int, held);
    QFETCH(int, rest);
    Component* button = Place(item);
    QCOMPARE(button->port(0).level, rest);
    Press(canvas(), {20, 30});
    QCOMPARE(button->port(0).level, held);
    Release(canvas(), {20, 30});
    QCOMPARE(button->port(0).level, rest);
  }

  void keypadKeysFollowPressAndRelease() {
    auto* keypad = static_cast<ovel::TSimuKeypad*>(Place(kKeypadItem));
    Press(canvas(), {135, 10});  // the shared bound belongs to column 1
    QVERIFY(keypad->KeyDown(1, 0));
    // Released 3 units over the border, on the neighbour: the first key stays down.
    Release(canvas(), {138, 10});
    QVERIFY(keypad->KeyDown(1, 0));
    QVERIFY(!keypad->KeyDown(2, 0));
    Click(canvas(), {135, 10});
    QVERIFY(!keypad->KeyDown(1, 0));
    Press(canvas(), {29, 10});  // beside the keys
    QCOMPARE(std::count(keypad->keys.begin(), keypad->keys.end(), 1), 0);
    Release(canvas(), {29, 10});
  }

  void draggingTheKeypadByAKeyLetsTheKeyUpOnRelease() {
    auto* keypad = static_cast<ovel::TSimuKeypad*>(Place(kKeypadItem));
    Press(canvas(), {135, 10});
    QVERIFY(keypad->KeyDown(1, 0));
    Move(canvas(), {145, 10});
    Move(canvas(), {155, 10});
    Release(canvas(), {155, 10});  // the body moved along: the same key is under the pointer
    QCOMPARE(keypad->x, 20);
    QVERIFY(!keypad->KeyDown(1, 0));
  }

  void sliderFollowsThePointerAlongTheTrack() {
    auto* pot = static_cast<ovel::TSimuResistance*>(Place(kPotItem));
    QCOMPARE(*pot->sliderRect(), (ovel::Rect{34, 114, 27, 17}));
    Press(canvas(), {47, 122});
    Move(canvas(), {60, 83});                  // level with the middle of the track
    QVERIFY(window_->tickSource().enabled());  // no drag notifications for a slider
    QVERIFY(qAbs(pot->position - 0.5) < 1e-9);
    Move(canvas(), {47, 0});  // beyond the upper end
    Release(canvas(), {47, 0});
    QCOMPARE(pot->position, 1.0);
    QTRY_COMPARE(pot->port(0).analog, 1.0);
    QCOMPARE(pot->x, 0);  // the body stayed put
  }

  void doubleClickOnSliderOrEmptyCanvasOffersNothing() {
    Place(kPotItem);
    Place(kLed0Item);
    Drag(canvas(), {30, 60}, {330, 60});  // LED0 away, and selected
    auto dialogShown = std::make_shared<bool>(false);
    auto guard = [dialogShown] {
      // Closes a dialog that should not have come, so the test ends either way.
      QTimer::singleShot(500, [dialogShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          *dialogShown = true;
          modal->close();
        }
      });
    };
    guard();
    DoubleClick(canvas(), {47, 122});  // the slider
    guard();
    DoubleClick(canvas(), {600, 500});  // nothing there
    QTest::qWait(600);
    QVERIFY(!*dialogShown);
    QCOMPARE(circuit().size(), size_t(2));
  }

  void selectedWireGetsBendPointsByDragging() {
    auto [mcu, led] = McuAndLed();
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    const Point mid = Mid(PinPoint(*mcu, kPB0), PinPoint(*led, 0));
    Click(canvas(), mid);  // selects the wire
    QCOMPARE(canvas().selectedWire(), 0);
    Drag(canvas(), mid, {250, 300});
    QCOMPARE(circuit().wires()[0].bends, (std::vector<Point>{{250, 300}}));
    Drag(canvas(), {250, 300}, {260, 320});  // the bend point itself
    QCOMPARE(circuit().wires()[0].bends, (std::vector<Point>{{260, 320}}));
    QVERIFY(window_->tickSource().enabled());
  }

  void singleClickOnInstrumentOpensItsWindowAfterTheClickTime() {
    Place(kScopeItem);
    std::vector<ClickAction> shown;
    window_->editor().showInstrument = [&](ClickAction a) { shown.push_back(a); };
    Click(canvas(), {60, 30});
    QVERIFY(window_->editor().clickTimer().isActive());
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), size_t(1), 10000);
    QCOMPARE(shown[0], ClickAction::OpenOscilloscope);
    QVERIFY(!window_->editor().clickTimer().isActive());

    // A double-click offers deletion instead; cancelling it shows no window.
    AnswerModal(QStringLiteral("取消"));
    DoubleClick(canvas(), {60, 30});
    QVERIFY(!window_->editor().clickTimer().isActive());

    // A click on one of its pins is a wiring click.
    const Point pin = PinPoint(circuit().at(0), 0);
    Click(canvas(), pin);
    QVERIFY(!window_->editor().clickTimer().isActive());
    QCOMPARE(shown.size(), size_t(1));
  }

  // The welcome box fills the canvas as finally laid out: after the status line has
  // settled its height for the fonts at hand, and after the window has grown during the
  // calibration (as it does for a large project named on the command line).
  void welcomeBoxCanBeMovedUntilCalibrationEnds() {
    TFormOvelSimu fresh;
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    auto fills = [&fresh] {
      const QRect box = fresh.canvas().welcomeRect().value_or(QRect());
      return box == QRect(QPoint(10, 10), fresh.canvas().viewport()->size() - QSize(20, 20));
    };
    QTRY_VERIFY(fills());
    fresh.resize(fresh.size() + QSize(120, 80));
    QTRY_VERIFY(fills());
    Drag(fresh.canvas(), {40, 40}, {60, 50});
    QCOMPARE(fresh.canvas().welcomeRect()->topLeft(), QPoint(30, 20));
  }
};

QTEST_MAIN(CanvasTest)
#include "canvas_test.moc"
