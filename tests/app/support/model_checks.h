// What must hold between the main window's views and its model at any moment between two
// user actions: every component, pin and wire the canvas, the editor and the nets refer
// to is one of the circuit's, the history's position lies within it, and the run buttons
// follow the run control.
#pragma once

#include <QString>

namespace ovelapp {
class TFormOvelSimu;
}  // namespace ovelapp

namespace ovelapp::testing {

// The first inconsistency found, described; empty when there is none. Compares pointers
// before anything is read through them, so a stale one is reported, never followed.
QString ModelFault(TFormOvelSimu& window);

}  // namespace ovelapp::testing
