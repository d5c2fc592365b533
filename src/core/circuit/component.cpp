/*
 * Sets up a component's port records from its kind's pin table, saves and restores its state, and
 * passes change notices up to the circuit it is listed in. Port values go first and the device's
 * own fields second, in saving and loading alike. Both sides must keep that order and the same
 * field list, since no names are written.
 */
#include "circuit/component.h"

#include <nlohmann/json.hpp>

#include "circuit/circuit.h"
#include "circuit/state_io.h"

namespace ovel {

Component::Component(const KindInfo& kind) : kind_(&kind) {
  const KindSpec& k = kind.row;
  bodyWidth = k.bodyWidth;
  bodyHeight = k.bodyHeight;
  const auto& pins = k.pins();
  ports_.resize(pins.size());
  for (size_t i = 0; i < pins.size(); ++i) {
    TSimuPortInfo& p = ports_[i];
    p.kind = pins[i].kind;
    p.level = pins[i].level;
    p.ownerType = static_cast<uint8_t>(k.ownerType);
    p.owner = this;
    p.pinIndex = static_cast<int32_t>(i);
  }
}

void Component::DumpState(nlohmann::json& out) const {
  out = nlohmann::json::object();
}

void Component::SaveState(StateWriter& out) const {
  for (const TSimuPortInfo& p : ports_)
    out.Put(p.kind, p.level, p.analog, p.nextKind, p.nextLevel, p.nextAnalog);
  SaveFields(out);
}

void Component::LoadState(StateReader& in) {
  for (TSimuPortInfo& p : ports_)
    in.Get(p.kind, p.level, p.analog, p.nextKind, p.nextLevel, p.nextAnalog);
  LoadFields(in);
  Repaint();
}

void Component::HandMoved() {
  // A component listed in no circuit has nobody to notify, so the call does nothing.
  if (circuit) circuit->HandMoved();
}

void Component::TopologyChanged() {
  if (circuit) circuit->TopologyChanged();
}

}  // namespace ovel
