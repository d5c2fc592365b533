// A headless editor on a simulator's circuit, driven by synthetic pointer and key events
// at 100 % (a screen pixel is a canvas unit until the view is zoomed or scrolled).
#pragma once

#include <gtest/gtest.h>

#include "edit/editor.h"
#include "kinds/registry.h"
#include "project/project_file.h"
#include "render/wire_route.h"
#include "sim/simulator.h"

namespace ovel::testing {

inline constexpr int kMcuItem = 14, kLed0Item = 7;

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() { editor.view().SetSize({800, 600}); }

  Circuit& circuit() { return sim.circuit(); }
  std::string Text() { return WriteProjectXml(circuit()); }

  Component& Place(int item, Point corner) {
    const PaletteItem* p = PaletteByItem(item);
    EXPECT_NE(p, nullptr);
    EXPECT_TRUE(editor.Place(*p, corner).handled);
    return circuit().at(circuit().size() - 1);
  }

  edit::Response Send(edit::PointerEvent::Kind kind, Point at, unsigned mods = edit::kNoModifier,
                      edit::Button button = edit::Button::Left, bool held = false) {
    edit::PointerEvent e;
    e.kind = kind;
    e.button = button;
    e.held = held;
    e.modifiers = mods;
    e.screen = {static_cast<double>(at.x), static_cast<double>(at.y)};
    last = editor.Pointer(e);
    return last;
  }
  void Press(Point at, unsigned mods = 0) { Send(edit::PointerEvent::Kind::Press, at, mods); }
  void MoveHeld(Point at, unsigned mods = 0) {
    Send(edit::PointerEvent::Kind::Move, at, mods, edit::Button::Left, true);
  }
  void Release(Point at, unsigned mods = 0) { Send(edit::PointerEvent::Kind::Release, at, mods); }
  void Click(Point at, unsigned mods = 0) {
    Press(at, mods);
    Release(at, mods);
  }
  void Drag(Point from, Point to, unsigned mods = 0) {
    Press(from, mods);
    MoveHeld({(from.x + to.x) / 2, (from.y + to.y) / 2}, mods);
    MoveHeld(to, mods);
    Release(to, mods);
  }
  void DoubleClick(Point at) {
    Click(at);
    Press(at);
    const edit::Response asked = Send(edit::PointerEvent::Kind::Double, at);
    Release(at);
    last = asked;  // what the double-click itself asked
  }
  // The middle of a wire's first segment.
  Point MiddleOf(size_t wire) {
    const auto anchors = render::WireAnchors(circuit().wires()[wire]);
    return {(anchors[0].x + anchors[1].x) / 2, (anchors[0].y + anchors[1].y) / 2};
  }
  // A microcontroller and an LED, joined by a wire from the microcontroller's first pin;
  // the wire's middle.
  Point McuWiredToLed() {
    Component& mcu = Place(kMcuItem, {0, 0});
    Component& led = Place(kLed0Item, {300, 0});
    Click(PinPoint(mcu, 0));
    Click(PinPoint(led, 0));
    return MiddleOf(0);
  }
  edit::Response Key(edit::Key k, unsigned mods = edit::kNoModifier) {
    last = editor.Key({k, mods});
    return last;
  }

  Simulator sim;
  edit::History history{sim};
  edit::Editor editor{sim, history};
  edit::Response last;
};

}  // namespace ovel::testing
