/*
 * Maps each click action to one of two recorder windows and shows, hides or refreshes it. Both
 * windows are created hereafter as children of the owner, which deletes them along with this
 * object, so no destructor is needed. Show and Hide do nothing for ClickAction::None, because
 * window() gives them a null pointer.
 */
#include "shell/instrument_windows.h"

#include <QWidget>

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
      oscopes_(new ovel::TFormOScopes(instruments, &owner)),
      audioas_(new ovel::TFormAudioas(instruments, &owner)) {}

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
    // Brought up to date before opening, as the throttled refresh may have skipped the latest
    // changes.
    w->Refresh();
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
