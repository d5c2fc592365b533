// What sequences of pointer and key events make of a small circuit: the steps on the
// history, the wires, the selection and the devices the hand worked. One row per gesture.
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "circuit/input_devices.h"
#include "edit/hit_test.h"
#include "editor_fixture.h"

namespace ovel::testing {
namespace {

using edit::kCtrl;
using edit::PointerEvent;

// The circuit every row starts from, by place in the list.
enum Part { kMcu, kLed, kK0, kS1, kR };
// Palette item numbers, not places in the list: K0 is item 15 but part 2.
constexpr int kK0Item = 15, kS1Item = 4, kRItem = 6;

// Where an event happens: a point relative to a part's body centre, its slider's centre or
// one of its pins, or a plain canvas point.
struct At {
  // The kind also decides how offset is read: it shifts a body or slider centre, is the point
  // itself on the canvas, and is ignored for a pin.
  enum Kind { Centre, Slider, Pin, Canvas } kind = Canvas;
  int part = 0;
  int pin = 0;
  Point offset;
};
At CentreOf(int part, Point offset = {}) {
  return {At::Centre, part, 0, offset};
}
At SliderOf(int part, Point offset = {}) {
  return {At::Slider, part, 0, offset};
}
At PinOf(int part, int pin) {
  return {At::Pin, part, pin, {}};
}
At Canvas(int x, int y) {
  return {At::Canvas, 0, 0, {x, y}};
}

// Press, Move and Release are separate so that a row can stop between them or travel in several
// moves; Click is a press and release at one point.
struct Step {
  enum Kind { Press, Move, Release, Click, Key } kind;
  At at;
  unsigned mods = 0;
  edit::Key key = edit::Key::Other;
};
// These free functions build table entries. Inside the fixture the same names find the EditorTest
// methods, which send the events at once.
Step Click(At at, unsigned mods = 0) {
  return {Step::Click, at, mods};
}
Step Press(At at, unsigned mods = 0) {
  return {Step::Press, at, mods};
}
Step Move(At at, unsigned mods = 0) {
  return {Step::Move, at, mods};
}
Step Release(At at, unsigned mods = 0) {
  return {Step::Release, at, mods};
}
// A key has no place, so At keeps its defaults and Run doesn't look at it.
Step Key(edit::Key key, unsigned mods = 0) {
  return {Step::Key, {}, mods, key};
}

// The rows below fill this by position, so a field put in the middle would shift the values after
// it; new ones belong at the end, with a default.
struct Row {
  const char* name;
  std::vector<Step> steps;
  int newSteps;                    // on the history
  size_t wires;                    // afterwards
  // Compared as a list, so the order counts: {kLed, kK0} is not {kK0, kLed}.
  std::vector<int> selectedParts;  // bodies, in selection order
  size_t selectedWires;
  bool k0Closed;                  // the toggle switch starts open
  bool rMoved = false;            // the potentiometer's slider left its place
  std::optional<Point> k0Corner;  // where K0 stands afterwards, when it moved
};

class GestureTable : public EditorTest, public ::testing::WithParamInterface<Row> {
 protected:
  // The order must match enum Part, because the table finds parts by their place in the circuit.
  void SetUp() override {
    Place(kMcuItem, {0, 0});
    Place(kLed0Item, {300, 0});
    Place(kK0Item, {300, 200});
    Place(kS1Item, {450, 250});
    Place(kRItem, {600, 150});
  }

  // Looked up when the step runs, not when the row is written, so after a live drag the centre has
  // already moved along with the body.
  Point Where(const At& at) {
    if (at.kind == At::Canvas) return at.offset;
    Component& c = circuit().at(static_cast<size_t>(at.part));
    if (at.kind == At::Pin) {
      return PinPoint(c, at.pin);
    }
    // The slider's rectangle is dereferenced unchecked, so a Slider step must name a part that has
    // one; the rows use kR.
    const Rect r = at.kind == At::Slider ? *edit::SliderRect(c) : edit::BodyRect(c);
    return {r.x + r.width / 2 + at.offset.x, r.y + r.height / 2 + at.offset.y};
  }

  void Run(const Step& s) {
    switch (s.kind) {
      case Step::Press:
        EditorTest::Press(Where(s.at), s.mods);
        break;
      case Step::Move:
        MoveHeld(Where(s.at), s.mods);
        break;
      case Step::Release:
        EditorTest::Release(Where(s.at), s.mods);
        break;
      case Step::Click:
        // The place is worked out once for both halves, so the pointer doesn't travel and the
        // gesture stays a click.
        EditorTest::Click(Where(s.at), s.mods);
        break;
      case Step::Key:
        EditorTest::Key(s.key, s.mods);
        break;
    }
  }
};

TEST_P(GestureTable, MakesWhatItShould) {
  const Row& row = GetParam();
  // Throws if the part in K0's place isn't the toggle switch, which catches an enum and a SetUp
  // that have drifted apart.
  auto& k0 = dynamic_cast<TSimuZhaDaoSwitch&>(circuit().at(kK0));
  Component& r = circuit().at(kR);
  // The slider's position is judged through the dumped state: any difference afterwards counts as
  // moved.
  nlohmann::json rBefore;
  r.DumpState(rBefore);
  // The placements in SetUp are steps too, so rows count from here.
  const int before = history.count();
  for (const Step& s : row.steps) Run(s);
  EXPECT_EQ(history.count() - before, row.newSteps);
  EXPECT_EQ(circuit().wires().size(), row.wires);
  std::vector<int> selected;
  for (Component* c : editor.selection().bodies()) selected.push_back(circuit().IndexOf(c));
  EXPECT_EQ(selected, row.selectedParts);
  EXPECT_EQ(editor.selection().wires().size(), row.selectedWires);
  EXPECT_EQ(k0.closed == 1, row.k0Closed);
  nlohmann::json rAfter;
  r.DumpState(rAfter);
  EXPECT_EQ(rAfter != rBefore, row.rMoved);
  // Rows that leave the corner out don't check where K0 stands.
  if (row.k0Corner) {
    EXPECT_EQ((Point{k0.x, k0.y}), *row.k0Corner);
  }
  // Holds for every row, so a row that presses must also release.
  EXPECT_FALSE(editor.dragging());
}

// In FivePixelsDragTheBody the move puts K0 at 305. The release is then taken from the moved
// centre, five pixels further on again, yet the corner must stay at 305: a drag ends where its
// last move left it. In the band rows, the band from (290, -5) to (420, 250) takes in the LED and
// K0 but not S1 at x = 450; the Ctrl band stops at y = 150, above K0 at 200, and S1 stays first
// because it was selected before. In APinThenEmptyCanvasCancels the last click begins a new wire,
// so none is made.
const Row kRows[] = {
    {"ClickWorksTheSwitchAndSelectsIt",
     {Click(CentreOf(kK0))},
     0,
     0,
     {kK0},
     0,
     true,
     false,
     std::nullopt},
    // Travel up to the threshold is still a click; one pixel more is a drag.
    {"FourPixelsOfTravelStillClick",
     {Press(CentreOf(kK0)), Move(CentreOf(kK0, {4, 0})), Release(CentreOf(kK0, {4, 0}))},
     0,
     0,
     {kK0},
     0,
     true,
     false,
     Point{300, 200}},
    {"FivePixelsDragTheBody",
     {Press(CentreOf(kK0)), Move(CentreOf(kK0, {5, 0})), Release(CentreOf(kK0, {5, 0}))},
     1,
     0,
     {kK0},
     0,
     false,
     false,
     Point{305, 200}},
    {"CtrlClickOnlySelects",
     {Click(CentreOf(kK0), kCtrl)},
     0,
     0,
     {kK0},
     0,
     false,
     false,
     std::nullopt},
    {"CtrlClicksGather",
     {Click(CentreOf(kLed)), Click(CentreOf(kK0), kCtrl)},
     0,
     0,
     {kLed, kK0},
     0,
     false,
     false,
     std::nullopt},
    {"CtrlClickTakesOutAgain",
     {Click(CentreOf(kLed)), Click(CentreOf(kK0), kCtrl), Click(CentreOf(kLed), kCtrl)},
     0,
     0,
     {kK0},
     0,
     false,
     false,
     std::nullopt},
    {"ClickOnEmptyCanvasClears",
     {Click(CentreOf(kLed)), Click(Canvas(750, 550))},
     0,
     0,
     {},
     0,
     false,
     false,
     std::nullopt},
    {"RubberBandSelectsWhatLiesWhollyInside",
     {Press(Canvas(290, -5)), Move(Canvas(400, 100)), Move(Canvas(420, 250)),
      Release(Canvas(420, 250))},
     0,
     0,
     {kLed, kK0},
     0,
     false,
     false,
     std::nullopt},
    {"CtrlBandAdds",
     {Click(CentreOf(kS1)), Press(Canvas(290, -5), kCtrl), Move(Canvas(380, 150), kCtrl),
      Release(Canvas(380, 150), kCtrl)},
     0,
     0,
     {kS1, kLed},
     0,
     false,
     false,
     std::nullopt},
    {"TwoPinsMakeAWire",
     {Click(PinOf(kMcu, 0)), Click(PinOf(kLed, 0))},
     1,
     1,
     {kLed},
     0,
     false,
     false,
     std::nullopt},
    {"APinThenEmptyCanvasCancels",
     {Click(PinOf(kMcu, 0)), Click(Canvas(750, 550)), Click(PinOf(kLed, 0))},
     0,
     0,
     {kLed},
     0,
     false,
     false,
     std::nullopt},
    // The slider moves when the pointer moves, not on the press.
    {"ASliderPressAloneLeavesIt", {Click(SliderOf(kR))}, 0, 0, {}, 0, false, false, std::nullopt},
    {"ASliderDraggedMoves",
     {Press(SliderOf(kR)), Move(SliderOf(kR, {0, -30})), Release(SliderOf(kR, {0, -30}))},
     0,
     0,
     {},
     0,
     false,
     true,
     std::nullopt},
    {"DeleteTakesTheSelection",
     {Click(CentreOf(kLed)), Key(edit::Key::Delete)},
     1,
     0,
     {},
     0,
     false,
     false,
     std::nullopt},
    {"DeleteWithAModifierDoesNothing",
     {Click(CentreOf(kLed)), Key(edit::Key::Delete, kCtrl)},
     0,
     0,
     {kLed},
     0,
     false,
     false,
     std::nullopt},
    {"EscapeClears",
     {Click(CentreOf(kLed)), Key(edit::Key::Escape)},
     0,
     0,
     {},
     0,
     false,
     false,
     std::nullopt},
    {"SelectAllTakesEveryPartAndWire",
     {Click(PinOf(kMcu, 0)), Click(PinOf(kLed, 0)), Key(edit::Key::SelectAll, kCtrl)},
     1,
     1,
     {kMcu, kLed, kK0, kS1, kR},
     1,
     false,
     false,
     std::nullopt},
    // A press on a body of a larger selection drags them all; a click keeps only it.
    {"ClickInALargerSelectionKeepsOnlyIt",
     {Key(edit::Key::SelectAll, kCtrl), Click(CentreOf(kLed))},
     0,
     0,
     {kLed},
     0,
     false,
     false,
     std::nullopt},
    {"DragOfASelectionMovesEveryBody",
     {Click(CentreOf(kLed)), Click(CentreOf(kK0), kCtrl), Press(CentreOf(kLed)),
      Move(CentreOf(kLed, {0, 20})), Release(CentreOf(kLed, {0, 20}))},
     1,
     0,
     {kLed, kK0},
     0,
     false,
     false,
     Point{300, 220}},
};

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, GestureTable, ::testing::ValuesIn(kRows),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ovel::testing
