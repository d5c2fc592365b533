// Mouse events on the canvas and answers to modal dialogs, for the GUI tests.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <utility>

#include "circuit/circuit.h"

class QWidget;

namespace ovelapp {
class SchematicCanvas;
class TFormOvelSimu;
}  // namespace ovelapp

namespace ovelapp::testing {

// Events go to the canvas's viewport at canvas points (the canvas is not scrolled in
// these tests unless a test scrolls it).
void Press(SchematicCanvas& canvas, ovel::Point p, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButton button = Qt::LeftButton);
void Move(SchematicCanvas& canvas, ovel::Point p, Qt::MouseButtons held = Qt::LeftButton);
void Release(SchematicCanvas& canvas, ovel::Point p, Qt::KeyboardModifiers mods = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton);
void Click(SchematicCanvas& canvas, ovel::Point p, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButton button = Qt::LeftButton);
// Press, release, press, double-click, release: what a double-click delivers.
void DoubleClick(SchematicCanvas& canvas, ovel::Point p);
// Press at from, move in steps to to, release there.
void Drag(SchematicCanvas& canvas, ovel::Point from, ovel::Point to);

// Runs `act` once the next modal dialog is up; the dialog is found by the caller's
// `answer`, which closes it. Fails the test if no dialog appears.
void WhenModal(std::function<void(QWidget* modal)> answer);
// Clicks the button with this caption in the next modal dialog.
void AnswerModal(const QString& caption);

// Makes the window the active one again, as a closed dialog leaves it on a desktop, and
// waits until the application says so (at most a second); false when it did not become
// active. On the offscreen platform the hidden dialog stays the focus window, and
// qWaitForWindowActive counts its parent active at once while the window's shortcuts
// still reach nobody.
bool Reactivate(QWidget& window);

// A main window, shown, with the calibration already over (no welcome box, ticks
// simulating) unless asked otherwise.
void FinishStart(TFormOvelSimu& window);

// Clicks a palette item by its item number.
void ClickPalette(TFormOvelSimu& window, int item);
// The same, giving the component it placed (nullptr when none).
ovel::Component* Place(TFormOvelSimu& window, int item);
// The MCU at (0, 0) and LED0 dragged to (300, 0), as many tests start from.
std::pair<ovel::Component*, ovel::Component*> McuAndLed(TFormOvelSimu& window);

}  // namespace ovelapp::testing
