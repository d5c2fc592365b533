// The two instrument windows, "示波器" and "单通道示波器". They are made once at start
// and live as long as the main window; the canvas's click opens one, deleting its
// device hides it, and after ticks they are brought up to date with their recorders.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <set>

#include "modules/instruments.h"
#include "schematic/schematic_editor.h"

class QWidget;

namespace ovel {
class Circuit;
class RecorderWindow;
}  // namespace ovel

namespace ovelapp {

class InstrumentWindows : public QObject {
  Q_OBJECT
 public:
  // The windows are owned by `owner` (as separate top-level windows).
  InstrumentWindows(const ovel::Instruments& instruments, QWidget& owner);

  // The window a click on the device scheduled; nullptr for ClickAction::None.
  ovel::RecorderWindow* window(ClickAction which) const;

  void Show(ClickAction which);
  void Hide(ClickAction which);
  // The circuit was replaced: a window whose device is no longer there goes.
  void HideWithoutDevice(const ovel::Circuit& circuit);
  void HideAll();
  // After ticks: redraws at most kRefreshPerSecond times a second.
  void RefreshThrottled();

  static constexpr int kRefreshPerSecond = 30;

 private:
  // The first time a window opens it goes beside the main window (else below its buttons).
  void PlaceFirstTime(QWidget& w);

  QWidget& owner_;
  ovel::RecorderWindow* oscopes_ = nullptr;
  ovel::RecorderWindow* audioas_ = nullptr;
  QElapsedTimer sinceRefresh_;
  std::set<const QWidget*> placed_;
};

}  // namespace ovelapp
