// What a hand does to the schematic, in no toolkit's terms: the fronts (the desktop
// canvas, the web page) translate their own pointer and key events into these, so the
// one editor decides what every gesture means.
#pragma once

#include <cstdint>

#include "circuit/geometry.h"

namespace ovel::edit {

enum class Button : uint8_t { None, Left, Right, Middle };

// Keyboard modifiers held during an event, combined as a set.
enum Modifier : unsigned {
  kNoModifier = 0,
  kShift = 1,
  kCtrl = 2,  // Command on a Mac keyboard: the key that adds to a selection
  kAlt = 4,
};

struct PointerEvent {
  enum class Kind : uint8_t {
    Press,
    Move,
    Release,
    Double,  // the second press of a double-click (its own press came before as Press)
    Wheel,
    Leave,  // the pointer left the view
    Menu,   // the front's context-menu gesture (a right press, a long touch)
  };
  Kind kind = Kind::Move;
  Button button = Button::Left;  // the button that changed (Move: Left when held)
  bool held = false;             // Move: the left button is down
  unsigned modifiers = kNoModifier;
  // Where the pointer is in the view, in screen pixels from the view's top-left corner; the
  // editor's view turns it into a canvas point, and the travel since the press is measured
  // on it.
  PointF screen;
  // Wheel: the turn in eighths of a degree (120 a notch, positive away from the user) and a
  // scroll in screen pixels when the front leaves scrolling to the editor.
  int wheelAngle = 0;
  PointF scrollBy;
};

enum class Key : uint8_t { Other, Delete, Escape, Home, Plus, Minus, Zero, SelectAll };

struct KeyEvent {
  Key key = Key::Other;
  unsigned modifiers = kNoModifier;
};

}  // namespace ovel::edit
