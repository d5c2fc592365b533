/*
 * Keeps the component list, the palette slots, the wires and a flat pin list in step with one
 * another. The components are owned by the list; slots, wire ends and pin entries are plain
 * pointers into them, so they must be cleared or rebuilt whenever a component leaves. A port's id
 * is its index in the pin list, which lets a pin be traced back to its component without a search.
 * Edits to components or wiring end by raising the topology version, while moving a component or
 * restyling a wire does not.
 */
#include "circuit/circuit.h"

#include <algorithm>

namespace ovel {

Point PinPoint(const Component& c, int pin) {
  const PinSpec& s = c.kindSpec().pins()[static_cast<size_t>(pin)];
  return {c.x + s.x, c.y + s.y};
}

// Starting with kMcuSlot + 1 empty slots lets mcu() index its slot without a bounds check.
Circuit::Circuit(ComponentMaker make)
    : make_(make), slots_(kMcuSlot + 1, nullptr), nets_(*this, version_) {}

Circuit::~Circuit() {
  RemoveAllComponents();
}

int Circuit::IndexOf(const Component* c) const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == c) return static_cast<int>(i);
  return -1;
}

// The test on c keeps a null pointer from matching the first empty slot.
int Circuit::SlotOf(const Component* c) const {
  for (size_t s = 0; s < slots_.size(); ++s)
    if (slots_[s] == c && c) return static_cast<int>(s);
  return -1;
}

// The reference points into the vector, so a later call that grows the slots invalidates it; use
// it at once.
Component*& Circuit::SlotRef(int s) {
  // The slots grow with the palette: kinds added beside the built-in ones bring their own.
  if (static_cast<size_t>(s) >= slots_.size()) slots_.resize(static_cast<size_t>(s) + 1, nullptr);
  return slots_[static_cast<size_t>(s)];
}

Component* Circuit::Place(const PaletteItem& item) {
  // A negative slot must be refused before SlotRef, which converts it to an unsigned index.
  if (item.slot < 0 || SlotRef(item.slot)) return nullptr;
  return &Create(item);
}

// The component keeps a pointer to item, so the item must outlive it. If the slot was taken, the
// earlier component stays listed and merely loses the slot.
Component& Circuit::Create(const PaletteItem& item) {
  std::unique_ptr<Component> c = make_(item.type);
  c->label = item.label;
  c->ApplyModel(item.model);
  c->paletteItem = &item;
  c->circuit = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  SlotRef(item.slot) = &ref;
  // Listed last, its pins take the next port ids: no need to number the others again.
  for (TSimuPortInfo& p : ref.ports()) {
    p.id = static_cast<int32_t>(pins_.size());
    pins_.push_back(&p);
    pinComponent_.push_back(static_cast<int>(components_.size()) - 1);
  }
  TopologyChanged();
  return ref;
}

// Leaves the topology version alone; callers follow up with Renumber(), which raises it.
void Circuit::DropWiresOf(const Component* c) {
  // Deleting a component deletes every wire on its pins.
  std::erase_if(wires_, [c](const Wire& w) { return w.src.comp == c || w.dst.comp == c; });
}

void Circuit::Remove(Component* c) {
  int index = IndexOf(c);
  if (index < 0) return;
  for (Component*& s : slots_)
    if (s == c) s = nullptr;
  // Slots and wires let go of the component before the erase destroys it. The pin list still
  // points at its ports until Renumber() rebuilds it.
  DropWiresOf(c);
  components_.erase(components_.begin() + index);
  Renumber();
}

TakenComponent Circuit::TakeOut(size_t index) {
  TakenComponent taken;
  Component* c = components_.at(index).get();
  taken.index = index;
  // The wires are recorded while the component is still listed, because RecordOf() finds its
  // indices through the pin list; after the removal these ends would be recorded as -1.
  for (size_t w = 0; w < wires_.size(); ++w)
    if (wires_[w].src.comp == c || wires_[w].dst.comp == c)
      taken.wires.emplace_back(w, RecordOf(wires_[w]));
  for (Component*& s : slots_)
    if (s == c) {
      // A component whose slot went to a later duplicate is not marked as slotted, so PutBack()
      // will not take the slot away from the duplicate.
      s = nullptr;
      taken.slotted = true;
    }
  DropWiresOf(c);
  taken.component = std::move(components_[index]);
  components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
  Renumber();
  return taken;
}

void Circuit::PutBack(TakenComponent taken) {
  Component& c = *taken.component;
  const size_t index = std::min(taken.index, components_.size());
  components_.insert(components_.begin() + static_cast<std::ptrdiff_t>(index),
                     std::move(taken.component));
  if (taken.slotted && c.paletteItem) SlotRef(c.paletteItem->slot) = &c;
  Renumber();
  // Wires come last, since their records name components by index in the restored list. Ascending
  // order puts each back in its old place: with wires 1 and 3 taken from 0..4, the rest are 0, 2,
  // 4; inserting at 1 and then at 3 gives 0, 1, 2, 3, 4.
  for (auto& [w, record] : taken.wires) InsertWire(w, record);
}

void Circuit::Move(size_t index, Point corner) {
  Component& c = *components_.at(index);
  c.x = corner.x;
  c.y = corner.y;
}

void Circuit::RemoveAllComponents() {
  // The wires go first, all at once (dropping them per component would cost the wire
  // count for every component), and with them those whose ends were never attached.
  wires_.clear();
  while (!components_.empty()) components_.pop_back();
  std::fill(slots_.begin(), slots_.end(), nullptr);
  Renumber();
}

// Rebuilds both pin lists together, so they stay parallel. Components with 2 and 3 pins get ids
// 0-1 and 2-4, and pinComponent_ becomes 0, 0, 1, 1, 1.
void Circuit::Renumber() {
  pins_.clear();
  pinComponent_.clear();
  for (size_t i = 0; i < components_.size(); ++i)
    for (TSimuPortInfo& p : components_[i]->ports()) {
      p.id = static_cast<int32_t>(pins_.size());
      pins_.push_back(&p);
      pinComponent_.push_back(static_cast<int>(i));
    }
  TopologyChanged();
}

bool Circuit::Linked(PinRef a, PinRef b) const {
  return std::any_of(wires_.begin(), wires_.end(), [&](const Wire& w) {
    return (w.src == a && w.dst == b) || (w.src == b && w.dst == a);
  });
}

// Only a direct wire blocks a new one; pins already joined through a third pin can still be
// connected. The returned index holds until the wire list is next edited in front of it.
int Circuit::Connect(PinRef a, PinRef b) {
  if (!a.valid() || !b.valid() || Linked(a, b)) return -1;
  wires_.push_back({a, b, LineStyle::Straight, {}});
  TopologyChanged();
  return static_cast<int>(wires_.size()) - 1;
}

// An end with a pin index its component does not have is reset to unattached, so later code meets
// either a usable end or an empty one.
void Circuit::AddWire(Wire w) {
  if (!w.src.valid()) w.src = {};
  if (!w.dst.valid()) w.dst = {};
  wires_.push_back(std::move(w));
  TopologyChanged();
}

void Circuit::RemoveWire(size_t index) {
  if (index >= wires_.size()) return;
  wires_.erase(wires_.begin() + static_cast<std::ptrdiff_t>(index));
  TopologyChanged();
}

WireRecord Circuit::RecordOf(const Wire& w) const {
  const auto [sc, sp] = LocatePin(w.src);
  const auto [dc, dp] = LocatePin(w.dst);
  return {sc, sp, dc, dp, w.style, w.bends};
}

Wire Circuit::WireOf(const WireRecord& r) const {
  return {PinShapeAt(r.srcComp, r.srcPin), PinShapeAt(r.dstComp, r.dstPin), r.style, r.bends};
}

// An index past the end appends the wire.
void Circuit::InsertWire(size_t index, const WireRecord& r) {
  index = std::min(index, wires_.size());
  wires_.insert(wires_.begin() + static_cast<std::ptrdiff_t>(index), WireOf(r));
  TopologyChanged();
}

// The id alone is no proof of membership, so the entry found there must be this very port record.
std::pair<int, int> Circuit::LocatePin(PinRef p) const {
  if (!p.valid()) return {-1, -1};
  // A listed component's pins are in the pin list at their ids; a component taken out
  // keeps stale ids that point at other pins (or past the list).
  const TSimuPortInfo& port = p.port();
  if (port.id < 0 || static_cast<size_t>(port.id) >= pins_.size() ||
      pins_[static_cast<size_t>(port.id)] != &port)
    return {-1, -1};
  return {pinComponent_[static_cast<size_t>(port.id)], p.pin};
}

PinRef Circuit::PinShapeAt(int component, int pin) const {
  if (component < 0 || component >= static_cast<int>(components_.size())) return {};
  Component* c = components_[static_cast<size_t>(component)].get();
  if (pin < 0 || pin >= c->pinCount()) return {};
  return {c, pin};
}

// The square reaches 3 units each way, edges included: a pin at (100, 50) is hit from 97 to 103
// across and 47 to 53 down. Where squares overlap, the lower pin index wins.
PinRef Circuit::ComponentPinAt(Component& c, Point p) {
  for (int i = 0; i < c.pinCount(); ++i) {
    Point q = PinPoint(c, i);
    if (q.x - 3 <= p.x && p.x <= q.x + 3 && q.y - 3 <= p.y && p.y <= q.y + 3) return {&c, i};
  }
  return {};
}

PinRef Circuit::FindPinAt(Point p) const {
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
    PinRef hit = ComponentPinAt(**it, p);
    if (hit.valid()) return hit;
  }
  return {};
}

bool Circuit::AnyRepaintPending() const {
  return std::any_of(components_.begin(), components_.end(),
                     [](const auto& c) { return c->needsRepaint; });
}

}  // namespace ovel
