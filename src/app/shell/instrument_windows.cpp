#include "shell/instrument_windows.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "circuit/circuit.h"
#include "circuit/hand_operated.h"
#include "instruments/form_audioas.h"
#include "instruments/form_oscopes.h"

namespace ovelapp {
namespace {

// Whether a device on the canvas is shown in the window a click on it opens.
bool HasDeviceFor(const ovel::Circuit& circuit, ClickAction which) {
  // The cast relies on ClickAction having the same numbers as the devices' window().
  for (const auto& c : circuit.components())
    if (const ovel::HandOperated* hand = ovel::HandOf(c.get());
        hand && static_cast<ClickAction>(hand->window()) == which)
      return true;
  return false;
}

}  // namespace

InstrumentWindows::InstrumentWindows(const ovel::Instruments& instruments, QWidget& owner)
    : QObject(&owner),
      owner_(owner),
      oscopes_(new ovel::TFormOScopes(instruments, &owner)),
      audioas_(new ovel::TFormAudioas(instruments, &owner)) {
  for (QWidget* w : {static_cast<QWidget*>(oscopes_), static_cast<QWidget*>(audioas_)}) {
    // A tool window of the main window stays above it when the main window is clicked.
    w->setWindowFlag(Qt::Tool, true);
    // The controls are laid out for the designed size: smaller would cut them off.
    w->setMinimumSize(w->size());
  }
}

void InstrumentWindows::PlaceFirstTime(QWidget& w) {
  if (!placed_.insert(&w).second) return;
  // Beside the main window where the screen has room, else over its right part; never
  // over the run buttons along its top.
  const QScreen* screen = owner_.screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
  const QRect main = owner_.frameGeometry();
  const QSize frameExtra = w.frameGeometry().size() - w.size();
  const QSize outer = w.size() + frameExtra;
  QPoint at(main.right() + 1, main.top());
  if (at.x() + outer.width() > room.right() + 1) {
    at.setX(std::max(room.left(), room.right() + 1 - outer.width()));
    // Overlapping the main window: below its button row.
    const QWidget* top = owner_.findChild<QWidget*>(QStringLiteral("PanelTop"));
    const int below = top ? top->mapToGlobal(QPoint(0, top->height())).y() : main.top();
    at.setY(below + 1);
  }
  at.setY(std::min(at.y(), std::max(room.top(), room.bottom() + 1 - outer.height())));
  w.move(at);
}

ovel::RecorderWindow* InstrumentWindows::window(ClickAction which) const {
  switch (which) {
    case ClickAction::OpenOscilloscope:
      return oscopes_;
    case ClickAction::OpenAudioAnalyser:
      return audioas_;
    case ClickAction::None:
      break;
  }
  return nullptr;
}

void InstrumentWindows::Show(ClickAction which) {
  if (ovel::RecorderWindow* w = window(which)) {
    w->Refresh();
    PlaceFirstTime(*w);
    w->Open();
  }
}

void InstrumentWindows::Hide(ClickAction which) {
  if (ovel::RecorderWindow* w = window(which)) w->hide();
}

void InstrumentWindows::HideWithoutDevice(const ovel::Circuit& circuit) {
  // None is left out, so window() cannot be null here.
  for (ClickAction which : {ClickAction::OpenOscilloscope, ClickAction::OpenAudioAnalyser})
    if (!HasDeviceFor(circuit, which)) window(which)->hide();
}

void InstrumentWindows::HideAll() {
  oscopes_->hide();
  audioas_->hide();
}

void InstrumentWindows::RefreshThrottled() {
  // Integer division gives 1000 / 30 = 33 ms; the first call always passes because the timer is
  // not yet valid.
  if (sinceRefresh_.isValid() && sinceRefresh_.elapsed() < 1000 / kRefreshPerSecond) return;
  sinceRefresh_.start();
  // Each call returns at once when its recorder has not changed.
  oscopes_->Refresh();
  audioas_->Refresh();
}

}  // namespace ovelapp
