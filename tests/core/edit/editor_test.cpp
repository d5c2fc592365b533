// The editor's gestures, driven headless: what a sequence of pointer events makes of the
// circuit, the selection and the history.
#include "editor_fixture.h"

namespace ovel::testing {
namespace {

using edit::kCtrl;

TEST_F(EditorTest, TwoClicksOnPinsMakeAWireThatUndoAndRedoTakeAndBringBack) {
  Component& mcu = Place(kMcuItem, {0, 0});
  Component& led = Place(kLed0Item, {300, 0});
  const std::string placed = Text();
  Click(PinPoint(mcu, 0));
  EXPECT_EQ(editor.hint(), edit::Hint::PendingWire);
  Click(PinPoint(led, 0));
  ASSERT_EQ(circuit().wires().size(), 1u);
  EXPECT_EQ(editor.hint(), edit::Hint::None);
  const std::string wired = Text();
  EXPECT_TRUE(editor.Undo().has(edit::kChangedCircuit));
  EXPECT_EQ(Text(), placed);
  editor.Redo();
  EXPECT_EQ(Text(), wired);
  // The same two pins again: refused, with the hint that says why.
  Click(PinPoint(mcu, 0));
  Click(PinPoint(led, 0));
  EXPECT_EQ(circuit().wires().size(), 1u);
  EXPECT_EQ(editor.hint(), edit::Hint::DuplicateWire);
}

TEST_F(EditorTest, ADragMovesTheBodyLiveAndEndsAsOneStep) {
  Place(kMcuItem, {0, 0});
  Component& led = Place(kLed0Item, {300, 0});
  const Point from{led.x + led.bodyWidth / 2, led.y + led.bodyHeight / 2};
  const int steps = history.count();
  Press(from);
  MoveHeld({from.x + 50, from.y + 40});
  EXPECT_TRUE(editor.dragging());
  EXPECT_EQ(led.x, 350);
  EXPECT_FALSE(editor.Undo().has(edit::kChangedCircuit));  // locked during the drag
  Release({from.x + 50, from.y + 40});
  EXPECT_FALSE(editor.dragging());
  EXPECT_EQ(history.count(), steps + 1);
  editor.Undo();
  EXPECT_EQ(led.x, 300);
  EXPECT_EQ(led.y, 0);
}

}  // namespace
}  // namespace ovel::testing
