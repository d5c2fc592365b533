// Keys for the toolbar: Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+Shift+S for the project, F5 to run
// (or go on when paused), F6 to pause and Shift+F5 to stop. A key presses its button as a
// click would, so it does nothing while the button is disabled. Every button's tooltip says
// what it does and names its key.
#pragma once

#include <QWidget>

#include "shell/toolbar_buttons.h"

namespace ovelapp {

void InstallToolbarShortcuts(QWidget& window, const ToolbarButtons& buttons);

}  // namespace ovelapp
