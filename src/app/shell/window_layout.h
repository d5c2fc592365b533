// What the desktop program remembers of its window between starts: the window's size and
// place, the splitters, the speed choice and the monitor's place. A first start (nothing
// kept) keeps the described layout. The program restores it once before showing the window
// and keeps it when the event loop ends; windows made by tests keep the described layout.
#pragma once

#include <QSettings>

namespace ovelapp {

class TFormOvelSimu;

void RestoreWindowLayout(TFormOvelSimu& window, QSettings& settings);
void KeepWindowLayout(TFormOvelSimu& window, QSettings& settings);

}  // namespace ovelapp
