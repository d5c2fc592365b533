#include "circuit/input_devices.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ovel {

void TSimuAnNiuSwitch::ApplyModel(int model) {
  if (model == 2) MakeNormallyClosed();
}

void TSimuAnNiuSwitch::MakeNormallyClosed() {
  normallyClosed = 1;
  contactClosed = 1;
  port(0).level = 0;
}

void TSimuAnNiuSwitch::SetContact(bool closedNow) {
  if ((contactClosed != 0) == closedNow) return;
  contactClosed = closedNow ? 1 : 0;
  port(0).level = closedNow ? 0 : 1;
  Repaint();
}

void TSimuAnNiuSwitch::Press() {
  SetContact(normallyClosed == 0);
}
void TSimuAnNiuSwitch::Release() {
  SetContact(normallyClosed != 0);
}

void TSimuAnNiuSwitch::DumpState(nlohmann::json& out) const {
  out = {{"contactClosed", contactClosed}, {"normallyClosed", normallyClosed}};
}

TSimuZhaDaoSwitch::TSimuZhaDaoSwitch() : Component(OwnerType::ZhaDaoSwitch) {
  port(0).partners[0] = 1;
  port(1).partners[0] = 0;
}

void TSimuZhaDaoSwitch::Flip() {
  closed = 1 - closed;
  TopologyChanged();
  Repaint();
}

void TSimuZhaDaoSwitch::DumpState(nlohmann::json& out) const {
  out = {{"closed", closed}};
}

TSimuKeypad::TSimuKeypad() : Component(OwnerType::Keypad) {
  for (int i = 0; i < 4; ++i)
    for (int p = 0; p < 4; ++p) {
      port(i).partners[p] = static_cast<int8_t>(4 + p);
      port(4 + i).partners[p] = static_cast<int8_t>(p);
    }
}

void TSimuKeypad::PressKey(int column, int row) {
  uint8_t& k = keys.at(static_cast<size_t>(column * 4 + row));
  if (k) return;
  k = 1;
  TopologyChanged();
  Repaint();
}

void TSimuKeypad::ReleaseKey(int column, int row) {
  uint8_t& k = keys.at(static_cast<size_t>(column * 4 + row));
  if (!k) return;
  k = 0;
  TopologyChanged();
  Repaint();
}

void TSimuKeypad::DumpState(nlohmann::json& out) const {
  std::string s;
  for (uint8_t k : keys) s += k ? '1' : '0';
  out = {{"keys", s}};
}

void TSimuResistance::SetPosition(double fraction) {
  position = std::clamp(fraction, 0.0, 1.0);
  Refresh();
  Repaint();
}

void TSimuResistance::DumpState(nlohmann::json& out) const {
  out = {{"position", position}};
}

}  // namespace ovel
