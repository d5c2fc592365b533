// Undo and redo of every edit on the canvas, driven by real mouse and keyboard events:
// each kind of command brings back the file text byte for byte, a long random session
// unwinds and rewinds exactly, parts brought back keep their device state, and
// operating a device is no edit.
#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "edit/history.h"
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "circuit/input_devices.h"
#include "dialogs/line_style_dialog.h"
#include "documents/project_document.h"
#include "kinds/registry.h"
#include "modules/lcd1602.h"
#include "schematic/canvas.h"
#include "schematic/schematic_editor.h"
#include "schematic/wire_route.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "support/fake_document_ui.h"
#include "support/gui_helpers.h"
#include "support/window_test.h"

using namespace ovelapp;
using namespace ovelapp::testing;
using ovel::Component;
using ovel::PinPoint;
using ovel::Point;

namespace {

constexpr int kMcuItem = 14, kK0Item = 15, kLcdItem = 23;
constexpr int kPB0 = 13;

Point Mid(Point a, Point b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Every kind of edit, each made with the mouse and keyboard as a user would.
enum class Edit {
  Place,
  Move,
  MoveSelection,
  Connect,
  WireStyle,
  InsertBend,
  MoveBend,
  RemoveBend,
  DeleteByDialog,
  DeleteWireByDialog,
  DeleteBandSelection,
  DeleteAll,
};

}  // namespace

Q_DECLARE_METATYPE(Edit)

class UndoTest : public WindowTest {
  Q_OBJECT

  ovel::edit::History& history() { return window_->project().history(); }
  std::string Text() { return window_->project().WriteText(); }

  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&canvas(), static_cast<Qt::Key>(key), mods);
  }
  // The window shortcuts reach the window that is active, as after a dialog closes.
  void Shortcut(int key, Qt::KeyboardModifiers mods) {
    QVERIFY(Reactivate(*window_));
    Key(key, mods);
  }
  void Undo() { Shortcut(Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { Shortcut(Qt::Key_Y, Qt::ControlModifier); }

  Component* Place(int item) { return testing::Place(*window_, item); }

  // The MCU at (0, 0), LED0 dragged to (300, 0) and a wire from PB0 to the LED.
  std::pair<Component*, Component*> McuLedAndWire() {
    auto [mcu, led] = McuAndLed(*window_);
    Click(canvas(), PinPoint(*mcu, kPB0));
    Click(canvas(), PinPoint(*led, 0));
    return {mcu, led};
  }
  // The middle of the first wire's first segment.
  Point WireMid() {
    const auto anchors = WireAnchors(circuit().wires()[0]);
    return Mid(anchors[0], anchors[1]);
  }

  // A fingerprint of the model beside the written text: every body with its kind,
  // label, place and slot, every wire by pin indices, style and bends.
  std::string Model() {
    std::string s;
    for (const auto& c : circuit().components())
      s += std::to_string(static_cast<int>(c->type())) + c->label + " " + std::to_string(c->x) +
           "," + std::to_string(c->y) + " slot " + std::to_string(circuit().SlotOf(c.get())) + "\n";
    for (const ovel::Wire& w : circuit().wires()) {
      const ovel::WireRecord r = circuit().RecordOf(w);
      s += std::to_string(r.srcComp) + "." + std::to_string(r.srcPin) + "-" +
           std::to_string(r.dstComp) + "." + std::to_string(r.dstPin) + " style " +
           std::to_string(static_cast<int>(r.style));
      for (Point p : r.bends) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
      s += "\n";
    }
    return s;
  }

  // Runs `act`, answering any modal dialog it brings up with the radio button and the
  // push button (Button1, Button2, ...) of the given numbers, modulo what is there.
  static void AnswerAnyModal(int radio, int button, const std::function<void()>& act) {
    QTimer timer;
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, [&timer, radio, button] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      timer.stop();
      if (auto* dialog = qobject_cast<LineStyleDialog*>(modal)) dialog->radio(radio)->click();
      const QList<QAbstractButton*> buttons =
          modal->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^Button\\d$")));
      if (buttons.isEmpty())
        modal->close();
      else
        buttons[button % buttons.size()]->click();
    });
    timer.start();
    act();
  }

  void Make(Edit edit) {
    switch (edit) {
      case Edit::Place:
        Place(kK0Item);
        break;
      case Edit::Move:
        Drag(canvas(), {330, 40}, {350, 200});
        break;
      case Edit::MoveSelection: {
        // Both bodies and the bent wire between them move as one.
        Click(canvas(), WireMid());
        Drag(canvas(), WireMid(), {250, 300});
        Key(Qt::Key_A, Qt::ControlModifier);
        Drag(canvas(), {100, 100}, {120, 130});
        break;
      }
      case Edit::Connect:
        Click(canvas(), PinPoint(circuit().at(0), 0));
        Click(canvas(), PinPoint(circuit().at(1), 0));
        break;
      case Edit::WireStyle:
        WhenModal([](QWidget* modal) {
          auto* dialog = qobject_cast<LineStyleDialog*>(modal);
          QVERIFY(dialog);
          dialog->radio(2)->click();
          dialog->findChild<QAbstractButton*>(QStringLiteral("Button1"))->click();
        });
        DoubleClick(canvas(), WireMid());
        break;
      case Edit::InsertBend:
        Click(canvas(), WireMid());
        Drag(canvas(), WireMid(), {250, 300});
        break;
      case Edit::MoveBend:
        Drag(canvas(), {250, 300}, {260, 320});
        break;
      case Edit::RemoveBend:
        Click(canvas(), {250, 300});  // marks the bend point
        Key(Qt::Key_Delete);
        break;
      case Edit::DeleteByDialog:
        AnswerModal(QStringLiteral("删除"));
        DoubleClick(canvas(), {330, 40});
        break;
      case Edit::DeleteWireByDialog:
        AnswerModal(QStringLiteral("删除"));
        DoubleClick(canvas(), WireMid());
        break;
      case Edit::DeleteBandSelection:
        // A band from empty canvas round LED0 only; its wire goes with it.
        Drag(canvas(), {450, 150}, {295, 0});
        QCOMPARE(canvas().selectedBodies().size(), size_t(1));
        Key(Qt::Key_Delete);
        break;
      case Edit::DeleteAll:
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Delete);
        break;
    }
  }

 private slots:
  void everyEditUndoesToTheSameTextAndRedoes_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("bent");  // the wire has a bend point at (250, 300) before
    QTest::newRow("place") << Edit::Place << false;
    QTest::newRow("move a body") << Edit::Move << false;
    QTest::newRow("move a selection with its wire") << Edit::MoveSelection << false;
    QTest::newRow("connect") << Edit::Connect << false;
    QTest::newRow("wire style") << Edit::WireStyle << false;
    QTest::newRow("insert a bend point") << Edit::InsertBend << false;
    QTest::newRow("move a bend point") << Edit::MoveBend << true;
    QTest::newRow("remove a bend point") << Edit::RemoveBend << true;
    QTest::newRow("delete a part by its dialog") << Edit::DeleteByDialog << true;
    QTest::newRow("delete a wire by its dialog") << Edit::DeleteWireByDialog << true;
    QTest::newRow("delete a band selection") << Edit::DeleteBandSelection << true;
    QTest::newRow("delete everything") << Edit::DeleteAll << true;
  }
  void everyEditUndoesToTheSameTextAndRedoes() {
    QFETCH(Edit, edit);
    QFETCH(bool, bent);
    McuLedAndWire();
    if (bent) {
      Click(canvas(), WireMid());
      Drag(canvas(), WireMid(), {250, 300});
      QCOMPARE(circuit().wires()[0].bends, (std::vector<Point>{{250, 300}}));
    }
    const std::string before = Text(), beforeModel = Model();
    const int steps = history().count();
    Make(edit);
    const std::string after = Text(), afterModel = Model();
    QVERIFY(after != before);
    // One edit is one step, the selection's move included.
    QCOMPARE(history().count(), steps + (edit == Edit::MoveSelection ? 2 : 1));
    if (edit == Edit::MoveSelection) {
      const ovel::Wire& w = circuit().wires()[0];
      QCOMPARE(w.bends, (std::vector<Point>{{270, 330}}));  // the wire kept its shape
    }

    Undo();
    if (edit == Edit::MoveSelection) Undo();  // the bend point it started from
    QCOMPARE(Text(), before);
    QCOMPARE(Model(), beforeModel);
    Redo();
    if (edit == Edit::MoveSelection) Shortcut(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Text(), after);
    QCOMPARE(Model(), afterModel);
    // The other redo key, after undoing once more.
    Undo();
    Shortcut(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Text(), after);
  }

  void undoBackToTheSavedStateLeavesTheDocumentUnmodified() {
    FakeDocumentUi ui;
    window_->SetDocumentUi(ui);
    QTemporaryDir dir;
    McuLedAndWire();
    ui.paths << dir.filePath(QStringLiteral("saved.dps"));
    QVERIFY(window_->project().SaveAs());
    QVERIFY(history().isClean());
    QVERIFY(!window_->project().ProjectModified());

    Drag(canvas(), {330, 40}, {350, 200});
    QVERIFY(!history().isClean());
    QVERIFY(window_->project().ProjectModified());
    Undo();
    QVERIFY(history().isClean());
    QVERIFY(!window_->project().ProjectModified());
    // Undo past the save and redo up to it: the two judges agree all the way.
    Undo();
    QVERIFY(!history().isClean());
    QVERIFY(window_->project().ProjectModified());
    Redo();
    QVERIFY(history().isClean());
    QVERIFY(!window_->project().ProjectModified());
    QVERIFY(!window_->project().HasUnsavedChanges());
  }

  void newAndOpenClearTheHistory() {
    FakeDocumentUi ui;
    window_->SetDocumentUi(ui);
    QTemporaryDir dir;
    McuLedAndWire();
    ui.paths << dir.filePath(QStringLiteral("a.dps"));
    QVERIFY(window_->project().SaveAs());
    QVERIFY(history().count() > 0);
    QVERIFY(window_->project().New());
    QCOMPARE(history().count(), 0);
    Undo();  // nothing to undo: still empty
    QCOMPARE(circuit().size(), size_t(0));

    Place(kMcuItem);
    QCOMPARE(history().count(), 1);
    QVERIFY(window_->project().OpenFile(dir.filePath(QStringLiteral("a.dps"))));
    QCOMPARE(history().count(), 0);
    QVERIFY(history().isClean());
    QCOMPARE(circuit().size(), size_t(2));
  }

  void undoneDeleteBringsBackTheSamePartsWithTheirState() {
    auto* lcd = static_cast<ovel::TSimuLCD1602*>(Place(kLcdItem));
    lcd->ExecuteInstruction(0x38);
    lcd->ExecuteInstruction(0x0C);
    for (char ch : std::string_view("Hello, Ovel!")) lcd->WriteData(static_cast<uint8_t>(ch));
    auto* k0 = static_cast<ovel::TSimuZhaDaoSwitch*>(Place(kK0Item));
    Drag(canvas(), {50, 10}, {50, 300});
    Click(canvas(), {50, 300});  // flips the switch: no edit
    QCOMPARE(k0->closed, uint8_t(1));
    nlohmann::json lcdState;
    lcd->DumpState(lcdState);
    const int lcdSlot = circuit().SlotOf(lcd), k0Slot = circuit().SlotOf(k0);

    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    QCOMPARE(circuit().size(), size_t(0));
    Undo();
    QCOMPARE(circuit().size(), size_t(2));
    QCOMPARE(&circuit().at(0), lcd);  // the very same parts, in their places and slots
    QCOMPARE(&circuit().at(1), k0);
    QCOMPARE(circuit().SlotOf(lcd), lcdSlot);
    QCOMPARE(circuit().SlotOf(k0), k0Slot);
    nlohmann::json restored;
    lcd->DumpState(restored);
    QCOMPARE(restored.dump(), lcdState.dump());
    QCOMPARE(k0->closed, uint8_t(1));
    QVERIFY(k0->ContactMade(0, 1));
  }

  void operatingDevicesIsNoEdit() {
    auto* k0 = static_cast<ovel::TSimuZhaDaoSwitch*>(Place(kK0Item));
    Component* pot = Place(6);
    Drag(canvas(), {20, 20}, {220, 20});  // the potentiometer away from K0
    const int steps = history().count();
    const std::string text = Text();
    Click(canvas(), {50, 10});
    QCOMPARE(k0->closed, uint8_t(1));
    Click(canvas(), {50, 10}, Qt::ControlModifier);  // a selection gesture only
    QCOMPARE(k0->closed, uint8_t(1));
    Press(canvas(), {247, 122});  // the slider
    Move(canvas(), {247, 60});
    Release(canvas(), {247, 60});
    QVERIFY(static_cast<ovel::TSimuResistance*>(pot)->position > 0.5);
    QCOMPARE(history().count(), steps);
    QCOMPARE(Text(), text);
    // Undo takes back the drag, not the switch or the slider.
    Undo();
    QCOMPARE(pot->x, 0);
    QCOMPARE(k0->closed, uint8_t(1));
  }

  void ctrlClickTogglesAndEscapeClearsSelectionAndPendingWire() {
    auto [mcu, led] = McuLedAndWire();
    Click(canvas(), {100, 100});
    Click(canvas(), {330, 40}, Qt::ControlModifier);
    QCOMPARE(canvas().selectedBodies(), (std::vector<Component*>{mcu, led}));
    Click(canvas(), {100, 100}, Qt::ControlModifier);
    QCOMPARE(canvas().selectedBodies(), (std::vector<Component*>{led}));
    Click(canvas(), WireMid(), Qt::ControlModifier);
    QCOMPARE(canvas().selectedWires(), (std::vector<int>{0}));
    // A plain click on one body of the selection keeps only that one.
    Click(canvas(), {330, 40});
    QCOMPARE(canvas().selectedObject(), (CanvasObject{ObjectKind::Body, led}));
    QVERIFY(canvas().selectedWires().empty());

    Click(canvas(), PinPoint(*mcu, 0));
    QCOMPARE(window_->editor().wiring().count(), 1);
    Key(Qt::Key_Escape);
    QCOMPARE(window_->editor().wiring().count(), 0);
    QVERIFY(canvas().selectedObjects().empty());
  }

  void undoKeysInTheProgramEditorUndoItsText() {
    Place(kMcuItem);
    QPlainTextEdit& memo = window_->memoEditor();
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("10"));
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(circuit().size(), size_t(1));  // the canvas's history is untouched
    QVERIFY(memo.toPlainText().size() < 2);
  }

  void deletingTheRunningMicrocontrollerEndsTheRunAndUndoBringsItBackIdle() {
    Component* mcu = Place(kMcuItem);
    QTest::keyClicks(&window_->memoEditor(), QStringLiteral("0 REM \"VUDORUZER\""));
    QTest::keyClick(&window_->memoEditor(), Qt::Key_Return);
    QTest::keyClicks(&window_->memoEditor(), QStringLiteral("10 REM \"GOTO 10\""));
    window_->buttons().run->click();
    QCOMPARE(window_->runControl().state(), ovel::RunState::Running);
    QTest::qWait(50);  // some ticks run the program

    Click(canvas(), {100, 100});
    Key(Qt::Key_Delete);
    QCOMPARE(window_->runControl().state(), ovel::RunState::Idle);
    QCOMPARE(window_->memoMessage().toPlainText(), QStringLiteral("开始\n结束"));
    QVERIFY(window_->buttons().run->isEnabled());
    Undo();
    QCOMPARE(circuit().mcu(), mcu);
    QTest::qWait(50);
    QCOMPARE(window_->runControl().state(), ovel::RunState::Idle);
  }

  // A few hundred random gestures with undos and redos among them: every undo and redo
  // lands on exactly the text and model that step had, down to the start and back up
  // to the end. Ticks run between the gestures.
  void randomSessionUnwindsAndRewindsExactly() {
    std::mt19937 rng(20261215);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QSize view = canvas().viewport()->size();
    auto anywhere = [&] { return Point{pick(view.width()), pick(view.height())}; };
    auto onSomeBody = [&] {
      if (circuit().size() == 0) return anywhere();
      const Component& c =
          circuit().at(static_cast<size_t>(pick(static_cast<int>(circuit().size()))));
      return Point{c.x + pick(std::max(1, c.bodyWidth)), c.y + pick(std::max(1, c.bodyHeight))};
    };
    auto someComponent = [&]() -> Component& {
      return circuit().at(static_cast<size_t>(pick(static_cast<int>(circuit().size()))));
    };
    auto inView = [&](Point p) {
      return p.x >= 0 && p.y >= 0 && p.x < view.width() && p.y < view.height();
    };

    std::map<int, std::pair<std::string, std::string>> at;  // history index -> text, model
    auto record = [&] { at[history().index()] = {Text(), Model()}; };
    auto check = [&](const char* what) {
      const auto known = at.find(history().index());
      if (known == at.end()) return;  // a step in the middle of one gesture's two
      QVERIFY2(Text() == known->second.first, what);
      QVERIFY2(Model() == known->second.second, what);
    };
    record();
    int edits = 0;
    for (int gesture = 0; gesture < 3000 && edits < 300; ++gesture) {
      const int before = history().index();
      const int roll = pick(100);
      if (roll < 10) {
        Place(ovel::Palette()[static_cast<size_t>(pick(ovel::SlotCount()))].item);
      } else if (roll < 35) {
        const Point from = pick(4) ? onSomeBody() : anywhere();
        if (inView(from)) Drag(canvas(), from, anywhere());
      } else if (roll < 55 && circuit().size() > 0) {
        Component& a = someComponent();
        Component& b = someComponent();
        const Point pa = PinPoint(a, pick(a.pinCount())), pb = PinPoint(b, pick(b.pinCount()));
        if (inView(pa) && inView(pb)) {
          Click(canvas(), pa);
          Click(canvas(), pb);
        }
      } else if (roll < 62) {
        const Point p = onSomeBody();
        if (inView(p)) Click(canvas(), p);
      } else if (roll < 68) {
        const Point p = onSomeBody();
        if (inView(p)) Click(canvas(), p, Qt::ControlModifier);
      } else if (roll < 74) {
        Key(Qt::Key_Delete);
      } else if (roll < 76) {
        Key(Qt::Key_A, Qt::ControlModifier);
      } else if (roll < 78) {
        Key(Qt::Key_Escape);
      } else if (roll < 88) {
        Undo();
        check("undo in the middle");
        if (QTest::currentTestFailed()) return;
        continue;
      } else if (roll < 92) {
        Redo();
        check("redo in the middle");
        if (QTest::currentTestFailed()) return;
        continue;
      } else if (!circuit().wires().empty()) {
        const ovel::Wire& w =
            circuit()
                .wires()[static_cast<size_t>(pick(static_cast<int>(circuit().wires().size())))];
        const auto anchors = WireAnchors(w);
        if (anchors.empty()) continue;
        const Point mid = Mid(anchors[0], anchors[1]);
        if (!inView(mid)) continue;
        if (roll < 97) {
          // Bend points: insert one by dragging the selected wire, drag one, or mark one
          // and delete it.
          const std::vector<Point> bends = w.bends;
          Click(canvas(), mid);
          const Point bend = bends.empty()
                                 ? mid
                                 : bends[static_cast<size_t>(pick(static_cast<int>(bends.size())))];
          const int what = bends.empty() || !inView(bend) ? 0 : pick(3);
          if (what == 0) {
            Drag(canvas(), mid, anywhere());
          } else if (what == 1) {
            Drag(canvas(), bend, anywhere());
          } else {
            Click(canvas(), bend);
            Key(Qt::Key_Delete);
          }
        } else {
          // A double-click on a wire: change its style, delete it, or cancel.
          AnswerAnyModal(pick(3), pick(3), [&] { DoubleClick(canvas(), mid); });
        }
      }
      if (gesture % 25 == 0) QTest::qWait(2);  // ticks run between edits too
      // A drag that ends on a pin while another pin is pending also makes a wire:
      // two steps, whose middle state is not known here.
      const int now = history().index();
      QVERIFY(now >= before && now <= before + 2);
      if (now > before) {
        edits += now - before;
        for (int i = before + 1; i < now; ++i) at.erase(i);
        record();
      } else {
        check("a gesture that made no edit");
      }
      if (QTest::currentTestFailed()) return;
    }
    QVERIFY(edits >= 300);

    const std::string finalText = Text(), finalModel = Model();
    const int top = history().index();
    while (history().canUndo()) {
      const int was = history().index();
      Undo();
      QVERIFY2(history().index() < was, "Ctrl+Z took nothing back");
      check("undoing all");
      if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(history().index(), 0);
    QCOMPARE(circuit().size(), size_t(0));
    while (history().canRedo()) {
      const int was = history().index();
      Redo();
      QVERIFY2(history().index() > was, "Ctrl+Y brought nothing back");
      check("redoing all");
      if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(history().index(), top);
    QCOMPARE(Text(), finalText);
    QCOMPARE(Model(), finalModel);
  }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
