#include "shell/instrument_windows.h"

#include <QWidget>

#include "circuit/circuit.h"
#include "instruments/form_audioas.h"
#include "instruments/form_oscopes.h"

namespace ovelapp {
namespace {

bool HasDevice(const ovel::Circuit& circuit, ovel::OwnerType type) {
  for (const auto& c : circuit.components())
    if (c->type() == type) return true;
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
    w->Refresh();
    w->Open();
  }
}

void InstrumentWindows::Hide(ClickAction which) {
  if (ovel::RecorderWindow* w = window(which)) w->hide();
}

void InstrumentWindows::HideWithoutDevice(const ovel::Circuit& circuit) {
  if (!HasDevice(circuit, ovel::OwnerType::OScopes)) oscopes_->hide();
  if (!HasDevice(circuit, ovel::OwnerType::Audioas)) audioas_->hide();
}

void InstrumentWindows::HideAll() {
  oscopes_->hide();
  audioas_->hide();
}

void InstrumentWindows::RefreshThrottled() {
  if (sinceRefresh_.isValid() && sinceRefresh_.elapsed() < 1000 / kRefreshPerSecond) return;
  sinceRefresh_.start();
  // Each call returns at once when its recorder has not changed.
  oscopes_->Refresh();
  audioas_->Refresh();
}

}  // namespace ovelapp
