/*
 * Reads and writes the window's layout under a shared set of settings keys. Restoring and keeping
 * mirror each other, so a value added to one needs its counterpart in the other. Whatever is
 * missing or no longer fits is passed over and leaves that part of the window as it was built.
 */
#include "shell/window_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include "monitor/monitor_panel.h"
#include "monitor/watch_controls.h"
#include "shell/main_window.h"

namespace ovelapp {
namespace {

constexpr const char* kGeometry = "window/geometry";
constexpr const char* kSpeed = "window/speed";
constexpr const char* kMonitor = "window/monitor";
// These are the splitters' object names as well as the ends of their keys, as in
// "window/PanelMain"; renaming a splitter loses its kept state.
constexpr const char* kSplitters[] = {"PanelMain", "PanelEdit"};

QString SplitterKey(const char* name) {
  return QStringLiteral("window/") + QLatin1String(name);
}

// A place kept from another screen set-up may lie off every screen now.
bool OnSomeScreen(const QRect& r) {
  // Any overlap is enough, so a monitor window that is partly off the screen is still put back.
  for (const QScreen* s : QGuiApplication::screens())
    if (s->availableGeometry().intersects(r)) return true;
  return false;
}

}  // namespace

void RestoreWindowLayout(TFormOvelSimu& window, QSettings& settings) {
  if (settings.contains(kGeometry)) window.restoreGeometry(settings.value(kGeometry).toByteArray());
  for (const char* name : kSplitters)
    if (auto* splitter = window.findChild<QSplitter*>(QLatin1String(name)))
      if (settings.contains(SplitterKey(name)))
        splitter->restoreState(settings.value(SplitterKey(name)).toByteArray());
  QComboBox& speed = window.watchControls().speedBox();
  // The choice is kept as an index, not as a speed, so reordering the box changes what an old
  // value selects. -1 stands for nothing kept, and an index beyond the present entries is ignored.
  const int index = settings.value(kSpeed, -1).toInt();
  if (index >= 0 && index < speed.count()) speed.setCurrentIndex(index);
  // A missing value gives a null rectangle, which isValid() rejects.
  const QRect monitor = settings.value(kMonitor).toRect();
  if (monitor.isValid() && OnSomeScreen(monitor)) window.watchControls().PlaceMonitor(monitor);
}

void KeepWindowLayout(TFormOvelSimu& window, QSettings& settings) {
  settings.setValue(kGeometry, window.saveGeometry());
  for (const char* name : kSplitters)
    if (auto* splitter = window.findChild<QSplitter*>(QLatin1String(name)))
      settings.setValue(SplitterKey(name), splitter->saveState());
  settings.setValue(kSpeed, window.watchControls().speedBox().currentIndex());
  // A monitor that was not placed leaves the earlier kept place untouched.
  if (window.watchControls().monitorPlaced())
    settings.setValue(kMonitor, window.watchControls().monitor().geometry());
  settings.sync();
}

}  // namespace ovelapp
