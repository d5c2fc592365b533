// What the view remembers of the circuit (the pin under the pointer, the pending wire,
// a context menu's wire, a drag in progress) never outlives the circuit it named.
#include <QMenu>
#include <QTest>

#include "circuit/input_devices.h"
#include "documents/project_document.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "schematic/canvas.h"
#include "schematic/schematic_editor.h"
#include "shell/main_window.h"
#include "support/fake_document_ui.h"
#include "support/gui_helpers.h"
#include "support/window_test.h"

using namespace ovelapp;
using namespace ovelapp::testing;
using ovel::PinPoint;

namespace {
constexpr int kMcuItem = 14, kK0Item = 15, kLed0Item = 7;
constexpr int kPB0 = 13;
}  // namespace

class StaleViewTest : public WindowTest {
  Q_OBJECT

 private slots:
  // The pointer rests on a pin; the pin's component goes (New, undo of its placement,
  // select all and Delete). The canvas forgets the pin at once, before it paints again.
  void theHoveredPinGoesWithItsComponent_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("new") << "new";
    QTest::newRow("undo") << "undo";
    QTest::newRow("delete") << "delete";
  }
  void theHoveredPinGoesWithItsComponent() {
    QFETCH(QString, how);
    FakeDocumentUi ui;
    ui.answers = {SaveAnswer::No};
    window_->SetDocumentUi(ui);
    ovel::Component* mcu = testing::Place(*window_, kMcuItem);
    const ovel::Point pin = PinPoint(*mcu, kPB0);
    Move(canvas(), pin, Qt::NoButton);
    QCOMPARE(canvas().hoveredPin().comp, mcu);
    if (how == "new") {
      QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    } else if (how == "undo") {
      QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    } else {
      QTest::keyClick(&canvas(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(&canvas(), Qt::Key_Delete);
    }
    QCOMPARE(circuit().size(), size_t(0));
    QCOMPARE(canvas().hoveredPin().comp, nullptr);
    Move(canvas(), {pin.x + 1, pin.y}, Qt::NoButton);
    canvas().viewport()->repaint();
    QCOMPARE(canvas().hoveredPin().comp, nullptr);
    // Back (redone or undone), the part is under the pointer and its pin lights up again.
    if (how != "new") {
      QTest::keyClick(window_.get(), how == "undo" ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(circuit().size(), size_t(1));
      QCOMPARE(canvas().hoveredPin().comp, &circuit().at(0));
    }
  }

  void aPendingWireEndsWithTheCircuit() {
    FakeDocumentUi ui;
    ui.answers = {SaveAnswer::No};
    window_->SetDocumentUi(ui);
    ovel::Component* mcu = testing::Place(*window_, kMcuItem);
    Click(canvas(), PinPoint(*mcu, kPB0));
    QCOMPARE(canvas().pendingPin().comp, mcu);
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(canvas().pendingPin().comp, nullptr);
    QCOMPARE(window_->editor().wiring().count(), 0);
  }

  // A context menu opened on a wire that is gone (or is another wire now) by the time an
  // action is chosen does nothing, and nothing escapes the action.
  void aContextMenuOnAWireThatIsGoneDoesNothing() {
    auto [mcu, led] = McuAndLed(*window_);
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    QCOMPARE(circuit().wires().size(), size_t(1));
    const ovel::Point a = PinPoint(*mcu, kPB0), b = PinPoint(*led, 0);
    const ovel::Point onWire{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const int wire = canvas().WireAt(onWire);
    QVERIFY(wire >= 0);
    QMenu menu;
    window_->editor().AddContextActions(menu, canvas().ToClient(onWire));
    auto* addBend = menu.findChild<QAction*>(QStringLiteral("ActionAddBend"));
    auto* remove = menu.findChild<QAction*>(QStringLiteral("ActionDeleteWire"));
    QVERIFY(addBend && remove);
    const int steps = window_->project().history().count();
    circuit().RemoveWire(0);  // the wire goes while the menu is open
    window_->editor().CircuitReset();
    addBend->trigger();
    remove->trigger();
    QCOMPARE(circuit().wires().size(), size_t(0));
    QCOMPARE(window_->project().history().count(), steps);
  }

  // Open while the mouse holds a body in a drag: the move made on the old circuit is not
  // pushed onto the new circuit's history.
  void aDragThatOutlivesItsCircuitLeavesNoStep() {
    testing::Place(*window_, kMcuItem);
    testing::Place(*window_, kLed0Item);
    Press(canvas(), {100, 100});
    Move(canvas(), {140, 140});
    QCOMPARE(circuit().at(0).x, 40);
    // What Open does to the circuit, while the button is still down.
    window_->project().history().Clear();
    window_->simulator().ReplaceCircuit(ovel::NewCircuit());
    circuit().Place(*ovel::PaletteByItem(kMcuItem));
    circuit().Place(*ovel::PaletteByItem(kLed0Item));
    emit window_->project().circuitReset();
    Release(canvas(), {140, 140});
    QVERIFY(!window_->project().history().canUndo());
    QCOMPARE(circuit().at(0).x, 0);
    QVERIFY(window_->tickSource().enabled());
  }

  // A click on a toggle switch's pin is a wiring click: the switch keeps its position
  // when a wire starts or ends there, and when the pending wire is cancelled.
  void wiringAToggleSwitchDoesNotFlipIt() {
    auto* k0 = static_cast<ovel::TSimuZhaDaoSwitch*>(testing::Place(*window_, kK0Item));
    k0->x = 300;
    window_->canvas().Refresh();
    ovel::Component* mcu = testing::Place(*window_, kMcuItem);
    Click(canvas(), PinPoint(*k0, 0));
    QCOMPARE(window_->editor().wiring().count(), 1);
    QCOMPARE(k0->closed, uint8_t(0));
    QTest::keyClick(&canvas(), Qt::Key_Escape);
    QCOMPARE(k0->closed, uint8_t(0));
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*k0, 1));
    QCOMPARE(circuit().wires().size(), size_t(1));
    QCOMPARE(k0->closed, uint8_t(0));
    Click(canvas(), {k0->x + 50, k0->y + 10});  // the body still flips it
    QCOMPARE(k0->closed, uint8_t(1));
  }
};

QTEST_MAIN(StaleViewTest)
#include "stale_view_test.moc"
