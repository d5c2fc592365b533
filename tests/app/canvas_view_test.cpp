// The view of the canvas, driven by real mouse and keyboard events: 100 % after zooming
// looks exactly as before, gestures work in canvas units at every zoom, Home fits the
// circuit, the pending wire is shown and cancelled, and the context menu offers what
// fits the thing under the pointer.
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include "edit/history.h"
#include <QWheelEvent>
#include <memory>

#include "circuit/input_devices.h"
#include "documents/project_document.h"
#include "kinds/registry.h"
#include "schematic/canvas.h"
#include "schematic/schematic_editor.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/palette_widget.h"
#include "shell/status_line.h"
#include "shell/window_menus.h"
#include "support/gui_helpers.h"
#include "support/window_test.h"

using namespace ovelapp;
using namespace ovelapp::testing;
using ovel::Component;
using ovel::PinPoint;
using ovel::Point;

namespace {
// Index of a pin on the MCU, as PinPoint and PinRef take it. The bare numbers given to Place and
// ClickPalette (14, 7, 6, 21) are palette item numbers instead.
constexpr int kPB0 = 13;
}  // namespace

// Points given to Click, Press, Move and Drag are in canvas units and are turned into viewport
// pixels at the current zoom and scroll, while Wheel and the events built by hand take pixels. The
// tests count on an empty circuit at 100 % when they begin.
class CanvasViewTest : public WindowTest {
  Q_OBJECT

  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&canvas(), static_cast<Qt::Key>(key), mods);
  }
  // Renders at the size of the viewport, so two pictures can be compared pixel for pixel as long
  // as the window keeps its size. The image starts uninitialised, so equality also relies on
  // RenderTo painting every pixel.
  QImage Picture() {
    QImage image(canvas().viewport()->size(), QImage::Format_RGB32);
    canvas().RenderTo(image);
    return image;
  }
  void Wheel(QPoint at, int notches) {
    // Qt counts wheel rotation in eighths of a degree and a usual notch is 15 degrees, hence 120
    // for each. The event goes to the viewport, where a scroll area receives its wheel input.
    QWheelEvent e(at, canvas().viewport()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas().viewport(), &e);
  }

 private slots:
  void zoomingInAndBackGivesTheIdenticalPicture() {
    auto [mcu, led] = McuAndLed(*window_);
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    const QImage before = Picture();
    QSignalSpy zoomed(&canvas(), &SchematicCanvas::zoomChanged);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(zoomed.size(), 2);
    // Each step multiplies by 1.25, and 1.25 x 1.25 = 1.5625.
    QVERIFY(qAbs(canvas().zoom() - 1.5625) < 1e-9);
    QVERIFY(Picture() != before);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(canvas().zoom(), 1.0);
    QCOMPARE(zoomed.last().at(0).toDouble(), 1.0);
    QCOMPARE(Picture(), before);
    // The wheel with Ctrl, round the pointer, and Ctrl+0.
    Wheel({100, 100}, 3);
    // Three steps of 1.25 come to about 1.95, just above this bound.
    QVERIFY(canvas().zoom() > 1.9);
    Key(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(canvas().zoom(), 1.0);
    QCOMPARE(Picture(), before);
    // Limits: 10 % to 400 %.
    for (int i = 0; i < 20; ++i) Key(Qt::Key_Minus, Qt::ControlModifier);
    // Steps of 1.25 pass below 10 % after 11 presses from 100 %, so 20 presses also show that
    // further ones stay at the limit. On the way up, 17 of the 40 presses are enough to get from
    // 10 % to 400 %.
    QCOMPARE(canvas().zoom(), SchematicCanvas::kMinZoom);
    for (int i = 0; i < 40; ++i) Key(Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(canvas().zoom(), SchematicCanvas::kMaxZoom);
  }

  void aDragAt200PercentMovesHalfAsFarInCanvasUnits() {
    Component* mcu = Place(*window_, 14);
    canvas().SetZoom(2.0);
    // With both bars at zero the canvas origin lies in the viewport's corner, so pixels are simply
    // canvas units times the zoom: 50 becomes 100.
    canvas().horizontalScrollBar()->setValue(0);
    canvas().verticalScrollBar()->setValue(0);
    QCOMPARE(canvas().ToClient(Point{50, 50}), QPoint(100, 100));
    // 40 and 60 screen pixels.
    Drag(canvas(), {50, 50}, {70, 80});
    QCOMPARE(mcu->x, 20);
    QCOMPARE(mcu->y, 30);
  }

  void twoClicksAt50PercentConnectTheIntendedPins() {
    auto [mcu, led] = McuAndLed(*window_);
    // At this scale a pixel spans two canvas units, so PB0 at (43, 233) cannot be hit exactly. The
    // click lands a unit or so beside it, which the 7 x 7 square around a pin still catches.
    canvas().SetZoom(0.5);
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    QCOMPARE(circuit().wires().size(), size_t(1));
    QCOMPARE(circuit().wires()[0].src, (ovel::PinRef{mcu, kPB0}));
    QCOMPARE(circuit().wires()[0].dst, (ovel::PinRef{led, 0}));
  }

  void homeFitsEveryBodyInsideTheView() {
    auto [mcu, led] = McuAndLed(*window_);
    // Zoomed out so far that the distant target of the drag still lies within the view. LED0 is
    // held at (330, 60) and let go at (1500, 1700), which takes its x from 300 to 1470.
    canvas().SetZoom(0.25);
    Drag(canvas(), {led->x + 30, led->y + 60}, {1500, 1700});
    QVERIFY(led->x > 1000);
    // Back to 100 % first: at 25 % the closing check for a zoom below 1 would hold even if Home
    // did nothing.
    Key(Qt::Key_0, Qt::ControlModifier);
    Key(Qt::Key_Home);
    const QRect view = canvas().viewport()->rect();
    for (const Component* c : {mcu, led})
      QVERIFY(view.contains(
          QRect(canvas().ToClient(Point{c->x, c->y}),
                canvas().ToClient(Point{c->x + c->bodyWidth, c->y + c->bodyHeight}))));
    QVERIFY(canvas().zoom() < 1.0);
  }

  void thePendingPinIsShownAndRightClickOrEscapeCancelsIt() {
    auto [mcu, led] = McuAndLed(*window_);
    const QImage plain = Picture();
    // The pin under the pointer lights up.
    Move(canvas(), PinPoint(*led, 0), Qt::NoButton);
    QVERIFY(Picture() != plain);
    // An empty spot. Later pictures are taken with the pointer here too, so that a highlight under
    // it cannot make them differ.
    Move(canvas(), {450, 500}, Qt::NoButton);
    QCOMPARE(Picture(), plain);

    QSignalSpy hints(&canvas(), &SchematicCanvas::hintChanged);
    Click(canvas(), {100, 100});  // the MCU selected, as the click on its pin will
    Move(canvas(), {450, 500}, Qt::NoButton);
    const QImage selected = Picture();
    Click(canvas(), PinPoint(*mcu, kPB0));
    QVERIFY(!canvas().hint().isEmpty());
    Move(canvas(), {450, 500}, Qt::NoButton);
    const QImage pending = Picture();
    QVERIFY(pending != selected);  // the mark and the wire following the pointer
    Click(canvas(), {450, 500}, Qt::NoModifier, Qt::RightButton);
    QCOMPARE(window_->editor().wiring().count(), 0);
    QVERIFY(canvas().hint().isEmpty());
    // Equal to the picture from before the pin click, so cancelling removes the mark and the loose
    // wire but keeps the MCU selected.
    QCOMPARE(Picture(), selected);

    Click(canvas(), PinPoint(*mcu, kPB0));
    QTest::keyClick(&canvas(), Qt::Key_Escape);
    QCOMPARE(window_->editor().wiring().count(), 0);

    // A refused duplicate says why.
    Click(canvas(), PinPoint(*mcu, kPB0));
    // This pair makes the wire; the next two clicks try the same pins in the opposite direction.
    Click(canvas(), PinPoint(*led, 0));
    Click(canvas(), PinPoint(*led, 0));
    Click(canvas(), PinPoint(*mcu, kPB0));
    QCOMPARE(circuit().wires().size(), size_t(1));
    QVERIFY(canvas().hint().contains(QStringLiteral("已经直接相连")));
    QCOMPARE(window_->statusLine().hint(), canvas().hint());
    // A lower bound only: the first pin click sets a hint and the right click clears it, and the
    // later clicks and Escape add more changes.
    QVERIFY(hints.size() >= 4);
  }

  void theContextMenuFitsTheThingUnderThePointer() {
    auto [mcu, led] = McuAndLed(*window_);
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    auto* menus = window_->findChild<WindowMenus*>();
    QVERIFY(menus);
    ovel::edit::History& history = window_->project().history();
    // Builds the menu for a canvas point and triggers one action by object name without showing
    // the menu, so no popup waits for input. The point is converted at each call and therefore
    // stays right after ActionFit has changed the zoom.
    auto trigger = [&](Point at, const char* action) {
      std::unique_ptr<QMenu> menu(menus->CanvasMenu(canvas().ToClient(at)));
      auto* a = menu->findChild<QAction*>(QString::fromLatin1(action));
      QVERIFY2(a, action);
      a->trigger();
    };
    const Point mid{(PinPoint(*mcu, kPB0).x + PinPoint(*led, 0).x) / 2,
                    (PinPoint(*mcu, kPB0).y + PinPoint(*led, 0).y) / 2};
    trigger(mid, "ActionAddBend");
    QCOMPARE(circuit().wires()[0].bends, (std::vector<Point>{mid}));
    // Each Undo restores what the next action needs: a wire under the midpoint, then LED0 together
    // with its wire, which the select-all counts check at the end.
    history.Undo();
    QVERIFY(circuit().wires()[0].bends.empty());
    trigger(mid, "ActionDeleteWire");
    QVERIFY(circuit().wires().empty());
    history.Undo();
    trigger({330, 40}, "ActionDeleteComponent");
    QCOMPARE(circuit().size(), size_t(1));
    history.Undo();
    QCOMPARE(circuit().size(), size_t(2));
    trigger({450, 500}, "ActionSelectAll");
    QCOMPARE(canvas().selectedBodies().size(), size_t(2));
    QCOMPARE(canvas().selectedWires().size(), size_t(1));
    trigger({450, 500}, "ActionFit");
    QVERIFY(canvas().zoom() != 1.0);
    trigger({450, 500}, "ActionZoom100");
    QCOMPARE(canvas().zoom(), 1.0);
  }

  void aPaletteItemDroppedOnTheCanvasIsPlacedThere() {
    const QPoint drop = canvas().ToClient(Point{300, 300});
    QMimeData carried;
    // The payload is the palette item number written as decimal text.
    carried.setData(QString::fromLatin1(kPaletteItemMime), QByteArray("14"));  // the MCU
    // The events hold only a pointer to the carried data, which must outlive both of them.
    QDragEnterEvent enter(drop, Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas().viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(drop, Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas().viewport(), &dropped);
    QCOMPARE(circuit().size(), size_t(1));
    const Component& mcu = circuit().at(0);
    // Centred on the drop point.
    QCOMPARE(mcu.x + mcu.bodyWidth / 2, 300);
    QCOMPARE(mcu.y + mcu.bodyHeight / 2, 300);
    QVERIFY(window_->palette().shownPlaced(14));
    QVERIFY(window_->palette().itemButton(14)->toolTip().contains(QStringLiteral("已在电路上")));
    window_->project().history().Undo();
    QCOMPARE(circuit().size(), size_t(0));
    QVERIFY(!window_->palette().shownPlaced(14));
  }

  void clickingAPlacedItemSelectsItsPartAndBringsItIntoView() {
    auto [mcu, led] = McuAndLed(*window_);
    canvas().SetZoom(0.25);
    Drag(canvas(), {led->x + 30, led->y + 60}, {1500, 1700});
    Key(Qt::Key_0, Qt::ControlModifier);
    // Scrolled back to the origin, so that LED0, now near (1470, 1640), is out of view before its
    // palette button is clicked.
    canvas().horizontalScrollBar()->setValue(0);
    canvas().verticalScrollBar()->setValue(0);
    ClickPalette(*window_, 7);  // LED0 again
    QCOMPARE(circuit().size(), size_t(2));
    QCOMPARE(canvas().selectedObject(), (CanvasObject{ObjectKind::Body, led}));
    QVERIFY(canvas().viewport()->rect().contains(canvas().ToClient(Point{led->x, led->y})));
  }

  void draggingNearTheEdgeScrolls() {
    auto [mcu, led] = McuAndLed(*window_);
    const QSize view = canvas().viewport()->size();
    Press(canvas(), {330, 40});
    Move(canvas(), {340, 60});
    Move(canvas(), {view.width() - 2, 60});  // at the right edge, and held there
    // Read after the last mouse move, so any further growth can only come from scrolling while the
    // pointer rests.
    const int x = led->x;
    QTest::qWait(300);
    QVERIFY(canvas().horizontalScrollBar()->value() > 0);
    QVERIFY(led->x > x);  // the body went along
    // The view has scrolled, so the same pixel now stands for another canvas point and has to be
    // converted afresh.
    Release(canvas(), canvas().ToCanvas(QPoint(view.width() - 2, 60)));
    QTest::qWait(100);
    const int scrolled = canvas().horizontalScrollBar()->value();
    QTest::qWait(100);
    QCOMPARE(canvas().horizontalScrollBar()->value(), scrolled);  // stops with the drag
  }

  void theKeypadAndTheSliderWorkAtEveryScale_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("50 %") << 0.5;
    QTest::newRow("200 %") << 2.0;
  }
  void theKeypadAndTheSliderWorkAtEveryScale() {
    QFETCH(double, zoom);
    auto* pot = static_cast<ovel::TSimuResistance*>(Place(*window_, 6));
    auto* keypad = static_cast<ovel::TSimuKeypad*>(Place(*window_, 21));
    canvas().SetZoom(zoom);
    canvas().horizontalScrollBar()->setValue(0);
    canvas().verticalScrollBar()->setValue(0);
    // Both parts are placed at the origin; the drag picks up the keypad, placed later, and moves
    // it down by 230 - 50 = 180.
    Drag(canvas(), {100, 50}, {100, 230});  // the keypad below the potentiometer
    QCOMPARE(keypad->y, 180);
    Press(canvas(), {140, 215});  // the keypad's key in column 2, row 1
    QVERIFY(keypad->KeyDown(2, 1));
    Release(canvas(), {140, 215});
    QVERIFY(!keypad->KeyDown(2, 1));
    Press(canvas(), {pot->x + 47, pot->y + 122});  // the slider at its lower end
    Move(canvas(), {pot->x + 47, pot->y + 83});
    Release(canvas(), {pot->x + 47, pot->y + 83});
    // Wider than the tolerance used at 100 %, because at 50 % the height 83 falls on half a pixel.
    // Half the track is 122 - 83 = 39 units, so an error of one unit shifts the position by about
    // 0.013.
    QVERIFY(qAbs(pot->position - 0.5) < 0.02);
  }

  void thePointerReportsItsCanvasPosition() {
    QSignalSpy moved(&canvas(), &SchematicCanvas::cursorMoved);
    canvas().SetZoom(2.0);
    canvas().horizontalScrollBar()->setValue(0);
    canvas().verticalScrollBar()->setValue(0);
    Move(canvas(), {30, 40}, Qt::NoButton);
    // The signal carries canvas units: the pointer is at pixel (60, 80) here.
    QCOMPARE(moved.last().at(0).toPoint(), QPoint(30, 40));
    // The status line under the canvas shows both, and forgets the position when the
    // pointer leaves the canvas.
    QCOMPARE(window_->statusLine().zoom(), QStringLiteral("200 %"));
    QCOMPARE(window_->statusLine().cursorPosition(), QStringLiteral("30, 40"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas().viewport(), &leave);
    QCOMPARE(window_->statusLine().cursorPosition(), QString());
  }
};

// Supplies a main that creates the QApplication and runs the private slots as tests. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CanvasViewTest)
#include "canvas_view_test.moc"
