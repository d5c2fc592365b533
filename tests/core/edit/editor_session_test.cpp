// The editor over longer sessions and its answers to the front: a seeded random session
// undone to the very text it began with and redone to the text it ended with; the devices
// under wires and on pins; questions, menus and windows asked of the front; a circuit
// replaced in the middle of a drag.
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "circuit/input_devices.h"
#include "edit/hit_test.h"
#include "editor_fixture.h"
#include "render/wire_route.h"

namespace ovel::testing {
namespace {

using edit::kCtrl;
using edit::Request;

// Halves truncate: a body 41 wide at x 300 gives 320.
Point Centre(const Component& c) {
  return {c.x + c.bodyWidth / 2, c.y + c.bodyHeight / 2};
}

TEST_F(EditorTest, ARandomSessionUndoesToItsFirstTextAndRedoesToItsLast) {
  // With a fixed seed a failing gesture number can be run again, given the same standard library:
  // the sequence of mt19937 is standard, but how uniform_int_distribution maps it is not.
  std::mt19937 rng(20270105);
  // Gives 0 to n - 1. n must be at least 1, which is why the branches below test for an empty
  // circuit or wire list first.
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto anywhere = [&] { return Point{pick(800), pick(600)}; };
  auto someBody = [&]() -> Component& {
    return circuit().at(static_cast<size_t>(pick(static_cast<int>(circuit().size()))));
  };
  Place(kMcuItem, {20, 20});
  // Index 0 now stands for the circuit with the microcontroller in it, which is the key textAt
  // starts from. Undo can't go back past this placement, though a later Delete may still empty the
  // circuit.
  history.Clear();  // as a file just opened
  const std::string opened = Text();
  std::map<int, std::string> textAt{{0, opened}};
  int edits = 0;
  // Gestures that change nothing, such as a refused drop or a click on empty canvas, don't count
  // as edits, so the first limit keeps the loop finite.
  for (int gesture = 0; gesture < 5000 && edits < 400; ++gesture) {
    const int before = history.index();
    const int roll = pick(100);
    // A branch whose guard fails passes its roll further down: with an empty circuit a roll of 50
    // skips the two guarded branches and presses Delete.
    if (roll < 12) {
      const auto& palette = Palette();
      editor.Drop(palette[static_cast<size_t>(pick(static_cast<int>(palette.size())))].item,
                  anywhere());
    } else if (roll < 40) {
      // Three drags in four start on a body, the rest anywhere. The size test comes first so that
      // someBody isn't asked to pick from nothing.
      const Point from = circuit().size() && pick(4) ? Centre(someBody()) : anywhere();
      Drag(from, anywhere(), pick(5) ? 0u : unsigned{kCtrl});
    } else if (roll < 60 && circuit().size() > 0) {
      // Both picks may name the same component, or even the same pin; whatever the editor makes of
      // that must undo and redo like the rest.
      Component& a = someBody();
      Component& b = someBody();
      Click(PinPoint(a, pick(a.pinCount())));
      Click(PinPoint(b, pick(b.pinCount())));
    } else if (roll < 68 && circuit().size() > 0) {
      Click(Centre(someBody()), pick(2) ? 0u : unsigned{kCtrl});
    } else if (roll < 74) {
      Key(edit::Key::Delete);
    } else if (roll < 76) {
      Key(edit::Key::SelectAll, kCtrl);
    } else if (roll < 86) {
      editor.Undo();
      ASSERT_EQ(Text(), textAt.at(history.index())) << "undo at gesture " << gesture;
      // Skips the bookkeeping below, which would take the changed index for a new edit and erase
      // the later texts that a redo still has to match.
      continue;
    } else if (roll < 92) {
      editor.Redo();
      ASSERT_EQ(Text(), textAt.at(history.index())) << "redo at gesture " << gesture;
      continue;
    } else if (!circuit().wires().empty()) {
      // A bend point pulled out of a wire's first segment.
      const size_t w = static_cast<size_t>(pick(static_cast<int>(circuit().wires().size())));
      const auto anchors = render::WireAnchors(circuit().wires()[w]);
      // A segment needs two anchors, and the lines below read both.
      if (anchors.size() < 2) continue;
      const Point mid{(anchors[0].x + anchors[1].x) / 2, (anchors[0].y + anchors[1].y) / 2};
      Click(mid);
      Drag(mid, anywhere());
    }
    // A drag left open would keep the history locked and make the next undo do nothing.
    ASSERT_FALSE(editor.dragging());
    // This relies on a gesture adding at most one step. Were the index to jump from 5 to 7, step 6
    // would have no text and at() would throw on the way back.
    if (history.index() != before) {
      ++edits;
      // A new branch drops the texts of the steps it replaced.
      textAt.erase(textAt.upper_bound(history.index() - 1), textAt.end());
      // Say the session was undone from step 8 to 5 and this edit made a new step 6: the erase
      // above dropped the texts of 6, 7 and 8, and 6 is stored afresh.
      textAt[history.index()] = Text();
    }
  }
  // Guards against a session that passes because hardly any gesture did something.
  EXPECT_GE(edits, 200);
  const std::string final = Text();
  // When the loop stops at its 400th edit, that edit is the newest step, so redoing all there is
  // ends at this same index.
  const int top = history.index();
  while (history.canUndo()) ASSERT_TRUE(editor.Undo().has(edit::kChangedCircuit));
  EXPECT_EQ(Text(), opened);
  EXPECT_TRUE(history.isClean());
  while (history.canRedo()) editor.Redo();
  EXPECT_EQ(history.index(), top);
  EXPECT_EQ(Text(), final);
}

TEST_F(EditorTest, APressWhereAWireCrossesADeviceBelongsToTheWire) {
  Component& mcu = Place(kMcuItem, {0, 0});
  Component& led = Place(kLed0Item, {600, 0});
  // The cast to a reference throws if palette item 4 is not this switch, so a changed palette
  // fails here and not in the checks below.
  auto& button = dynamic_cast<TSimuAnNiuSwitch&>(Place(4, {300, 0}));
  Click(PinPoint(mcu, 0));
  Click(PinPoint(led, 0));
  ASSERT_EQ(circuit().wires().size(), 1u);
  // A point of the wire's drawing inside the button's body.
  const auto route =
      render::RouteWire(render::WireAnchors(circuit().wires()[0]), circuit().wires()[0].style);
  const Rect body = edit::BodyRect(button);
  std::optional<Point> on;
  // Walks across the body, two units clear of its sides, and finds the height of the straight line
  // between the route's ends. From (100, 40) to (600, 90), x = 300 gives 40 + 50 * 200 / 500 = 60.
  // The ends must differ in x, which the 600 units between the two parts see to.
  for (int x = body.x + 2; x < body.x + body.width - 2 && !on; ++x) {
    const Point a = route.points.front(), b = route.points.back();
    const int y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    if (y > body.y + 2 && y < body.y + body.height - 2) on = Point{x, y};
  }
  ASSERT_TRUE(on) << "the wire does not cross the button";
  nlohmann::json idle;
  button.DumpState(idle);
  Press(*on);
  nlohmann::json held;
  button.DumpState(held);
  // Compared while the pointer is still down, since a button that was pressed could look idle
  // again after the release.
  EXPECT_EQ(held, idle);
  Release(*on);
  // 0 is the index of the selected wire, not a sign that none is selected.
  EXPECT_EQ(editor.selection().singleWire(), 0);
  // Away from the wire the same body is the button's.
  Press({body.x + 4, body.y + body.height - 6});
  button.DumpState(held);
  EXPECT_NE(held, idle);
  Release({body.x + 4, body.y + body.height - 6});
}

TEST_F(EditorTest, DoubleClicksAskTheFrontAndTheAnswersEdit) {
  Component& mcu = Place(kMcuItem, {0, 0});
  Component& led = Place(kLed0Item, {300, 0});
  DoubleClick(Centre(led));
  // The click that opens a double-click may already have scheduled a window, so the request to
  // cancel it comes before the question.
  ASSERT_EQ(last.requests.size(), 2u);
  EXPECT_EQ(last.requests[0].kind, Request::Kind::CancelWindow);
  const Request ask = last.requests[1];
  ASSERT_EQ(ask.kind, Request::Kind::ConfirmDelete);
  // The double-click itself deletes nothing; the part goes when the front hands the target back.
  editor.ConfirmDelete(ask.target);
  EXPECT_EQ(circuit().size(), 1u);
  editor.Undo();
  // An answer to a question about a circuit since replaced does nothing.
  editor.CircuitReplaced();
  editor.ConfirmDelete(ask.target);
  // The undo brought the LED back, so there is a part to delete again. That the count stays at two
  // shows the old target was refused.
  EXPECT_EQ(circuit().size(), 2u);

  Click(PinPoint(mcu, 0));
  Click(PinPoint(led, 0));
  const Point mid = MiddleOf(0);
  Click(mid);
  DoubleClick(mid);
  ASSERT_EQ(last.requests.size(), 1u);
  ASSERT_EQ(last.requests[0].kind, Request::Kind::ChooseWireStyle);
  editor.SetWireStyle(last.requests[0].target, LineStyle::ElbowVertical);
  EXPECT_EQ(circuit().wires()[0].style, LineStyle::ElbowVertical);
}

TEST_F(EditorTest, TheContextMenuFitsWhatIsUnderThePointer) {
  const Point mid = McuWiredToLed();
  const Component& led = circuit().at(1);
  auto names = [](const edit::Menu& m) {
    std::vector<std::string> out;
    for (edit::MenuAction a : m.items) out.push_back(edit::MenuActionName(a));
    return out;
  };
  const edit::Menu onWire = editor.MenuAt({double(mid.x), double(mid.y)});
  EXPECT_EQ(names(onWire),
            (std::vector<std::string>{"ActionWireStyle", "ActionAddBend", "ActionDeleteWire"}));
  // No point is passed here, yet the bend must land where the menu was asked for.
  editor.Choose(onWire.target, edit::MenuAction::AddBend);
  EXPECT_EQ(circuit().wires()[0].bends, (std::vector<Point>{mid}));
  // The menu was opened on the wire as it was: with its bend point now, it does nothing.
  editor.Choose(onWire.target, edit::MenuAction::DeleteWire);
  EXPECT_EQ(circuit().wires().size(), 1u);
  const Point c = Centre(led);
  EXPECT_EQ(names(editor.MenuAt({double(c.x), double(c.y)})),
            (std::vector<std::string>{"ActionDeleteComponent", "ActionShowComponent"}));
  EXPECT_EQ(names(editor.MenuAt({700, 500})),
            (std::vector<std::string>{"ActionFit", "ActionZoom100", "ActionSelectAll"}));
  // The page's menu gesture asks for the same menu.
  Send(edit::PointerEvent::Kind::Menu, {700, 500}, 0, edit::Button::Right);
  ASSERT_EQ(last.requests.size(), 1u);
  EXPECT_EQ(last.requests[0].kind, Request::Kind::Menu);
  EXPECT_EQ(last.requests[0].menu.items.size(), 3u);
}

TEST_F(EditorTest, ARightClickCancelsThePendingWireWithoutAMenu) {
  Component& mcu = Place(kMcuItem, {0, 0});
  Click(PinPoint(mcu, 0));
  EXPECT_EQ(editor.wiring().count(), 1);
  Send(edit::PointerEvent::Kind::Press, {700, 500}, 0, edit::Button::Right);
  EXPECT_EQ(editor.wiring().count(), 0);
  EXPECT_EQ(editor.hint(), edit::Hint::None);
  // Reading the flag clears it: the right press swallows one menu gesture, and the next one opens
  // a menu as usual.
  EXPECT_TRUE(editor.TakeSwallowedMenu());
  EXPECT_FALSE(editor.TakeSwallowedMenu());
}

TEST_F(EditorTest, BendPointsAreDraggedOutMovedAndDeleted) {
  const Point mid = McuWiredToLed();
  Click(mid);  // selects the wire
  // Taken after the selecting click, so that the count below covers the two drags alone.
  const int steps = history.count();
  Drag(mid, {mid.x, mid.y + 80});
  EXPECT_EQ(circuit().wires()[0].bends, (std::vector<Point>{{mid.x, mid.y + 80}}));
  EXPECT_EQ(editor.selection().bend(), 0);
  // This drag starts on the bend point itself, so it moves that point and the list still holds
  // one.
  Drag({mid.x, mid.y + 80}, {mid.x + 10, mid.y + 90});
  EXPECT_EQ(circuit().wires()[0].bends, (std::vector<Point>{{mid.x + 10, mid.y + 90}}));
  EXPECT_EQ(history.count(), steps + 2);
  EXPECT_EQ(editor.Overlay().bendRing, (Point{mid.x + 10, mid.y + 90}));
  Key(edit::Key::Delete);
  EXPECT_TRUE(circuit().wires()[0].bends.empty());
  EXPECT_EQ(circuit().wires().size(), 1u);  // the marked bend point went, not the wire
}

TEST_F(EditorTest, AnInstrumentsClickSchedulesItsWindowAndDeletingItHidesIt) {
  Component& scope = Place(24, {100, 100});
  Click(Centre(scope));
  ASSERT_EQ(last.requests.size(), 1u);
  EXPECT_EQ(last.requests[0].kind, Request::Kind::ScheduleWindow);
  EXPECT_EQ(last.requests[0].window, DeviceWindow::Oscilloscope);
  // The click above also selected the instrument, which is what gives Delete something to take.
  Key(edit::Key::Delete);
  ASSERT_EQ(last.requests.size(), 1u);
  EXPECT_EQ(last.requests[0].kind, Request::Kind::HideWindow);
}

TEST_F(EditorTest, AFileOpenedDuringADragEndsItWithoutAStep) {
  Component& led = Place(kLed0Item, {300, 0});
  const Point c = Centre(led);
  Press(c);
  MoveHeld({c.x + 40, c.y});
  ASSERT_TRUE(editor.dragging());
  // The history is emptied while the drag still holds its lock, as when a file is opened with the
  // button down.
  history.Clear();
  const edit::Response r = editor.CircuitReplaced();
  EXPECT_TRUE(r.has(edit::kChangedDrag));
  EXPECT_FALSE(editor.dragging());
  // The button comes up after its drag is gone; this late release must not push a step into the
  // new history.
  Release({c.x + 40, c.y});
  EXPECT_EQ(history.count(), 0);
  // A lock left behind would block undo in the newly opened circuit.
  EXPECT_FALSE(history.locked());
}

TEST_F(EditorTest, APaletteItemIsPlacedOnceAndADropIsCentredClearOfTheEdges) {
  const edit::Response placed = editor.Drop(kMcuItem, {10, 500});
  ASSERT_TRUE(placed.handled);
  const Component& mcu = circuit().at(0);
  // Centred on x = 10 the body would reach past the left edge, so it is pushed back to 0, while y
  // has room and stays centred.
  EXPECT_EQ(mcu.x, 0);
  EXPECT_EQ(mcu.y + mcu.bodyHeight / 2, 500);
  const edit::Response again = editor.Drop(kMcuItem, {400, 400});
  EXPECT_FALSE(again.handled);
  EXPECT_EQ(circuit().size(), 1u);
  // The refused drop selects the part that is already there.
  EXPECT_EQ(editor.selection().singleObject().comp, &mcu);
  EXPECT_FALSE(editor.Drop(9999, {0, 0}).handled);
}

TEST(EditView, ZoomStepsOfAQuarterComeBackToAHundredAndKeepTheAnchor) {
  edit::View v;
  v.SetSize({800, 600});
  EXPECT_TRUE(v.ZoomStep(1, PointF{100, 100}));
  EXPECT_DOUBLE_EQ(v.zoom(), 1.25);
  // At 1.25 the 100 screen pixels left of the anchor cover 80 canvas units, so the view must have
  // scrolled by 20 to keep the point in place.
  EXPECT_EQ(v.ToCanvas({100, 100}), (Point{100, 100}));
  v.ZoomStep(-2);
  v.ZoomStep(1);
  // 1.25 goes down to 0.75 and up to 1. Quarters are exact in binary, so plain equality holds.
  EXPECT_EQ(v.zoom(), 1.0);
  for (int i = 0; i < 30; ++i) v.ZoomStep(-1);
  EXPECT_EQ(v.zoom(), edit::View::kMinZoom);
  EXPECT_FALSE(v.ZoomStep(-1));
  for (int i = 0; i < 30; ++i) v.ZoomStep(1);
  EXPECT_EQ(v.zoom(), edit::View::kMaxZoom);
  // Below 100 % the reach is the same on the screen.
  v.SetZoom(0.5);
  // Three screen pixels at half size are 3 / 0.5 = 6 canvas units.
  EXPECT_DOUBLE_EQ(v.Reach(3), 6);
  v.Fit({0, 0, 768, 568});
  EXPECT_DOUBLE_EQ(v.zoom(), 1.0);
  // The 768 by 568 area leaves 32 pixels over in both directions, 16 on either side.
  EXPECT_EQ(v.ToCanvas({0, 0}), (Point{-16, -16}));
}

TEST(EditHistory, ANewBranchDropsTheCleanMarkBeyondIt) {
  Simulator sim;
  edit::History h(sim);
  // A change without effect leaves just the history's own counting under test.
  struct Nothing : edit::Change {
    void Redo(Circuit&) override {}
    void Undo(Circuit&) override {}
    const char* text() const override { return ""; }
  };
  h.Push(std::make_unique<Nothing>());
  h.Push(std::make_unique<Nothing>());
  h.SetClean();
  h.Undo();
  EXPECT_FALSE(h.isClean());
  h.Push(std::make_unique<Nothing>());
  // The clean mark stood at 2. After the undo the new step is also number 2 but a different one,
  // so keeping the mark would report a changed circuit as saved.
  EXPECT_EQ(h.cleanIndex(), -1);
  h.SetLocked(true);
  EXPECT_FALSE(h.Undo());
  h.SetLocked(false);
  const unsigned generation = h.generation();
  h.Clear();
  EXPECT_TRUE(h.isClean());
  // The index starts over after Clear, so the generation is what tells an old position from a new
  // one with the same number.
  EXPECT_NE(h.generation(), generation);
}

}  // namespace
}  // namespace ovel::testing
