#include "edit/changes.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace ovel::edit {
namespace {

// Descending and without repeats: taking out the highest index first leaves the indices
// still to come untouched.
std::vector<size_t> Descending(std::vector<size_t> v) {
  std::sort(v.begin(), v.end(), std::greater<>());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

void PlaceChange::Redo(Circuit& c) {
  if (!placed_) {
    // The first time the part is made; afterwards the same one comes back.
    placed_ = true;
    index_ = c.size();
    c.Create(item_);
    c.Move(index_, corner_);
    return;
  }
  c.PutBack(std::move(taken_));
}

void PlaceChange::Undo(Circuit& c) {
  taken_ = c.TakeOut(index_);
}

void ConnectChange::Redo(Circuit& c) {
  c.InsertWire(index_, wire_);
}

void ConnectChange::Undo(Circuit& c) {
  c.RemoveWire(index_);
}

void WireStyleChange::Redo(Circuit& c) {
  c.SetWireStyle(wire_, to_);
}

void WireStyleChange::Undo(Circuit& c) {
  c.SetWireStyle(wire_, from_);
}

void LayoutChange::Apply(Circuit& c, bool forward) const {
  for (const BodyMove& m : bodies_) c.Move(m.index, forward ? m.to : m.from);
  for (const BendChange& b : bends_) c.SetWireBends(b.wire, forward ? b.to : b.from);
}

DeleteChange::DeleteChange(const Circuit& c, std::vector<size_t> components,
                           std::vector<size_t> wires)
    : components_(Descending(std::move(components))) {
  // A wire on a deleted component goes with it; listing it again would take it twice.
  for (size_t w : Descending(std::move(wires))) {
    const WireRecord r = c.RecordOf(c.wires().at(w));
    auto deleted = [&](int comp) {
      return comp >= 0 && std::find(components_.begin(), components_.end(),
                                    static_cast<size_t>(comp)) != components_.end();
    };
    if (!deleted(r.srcComp) && !deleted(r.dstComp)) wires_.push_back(w);
  }
}

void DeleteChange::Redo(Circuit& c) {
  // Wires first, while the indices in their records still hold.
  for (size_t w : wires_) {
    takenWires_.push_back(c.RecordOf(c.wires().at(w)));
    c.RemoveWire(w);
  }
  for (size_t i : components_) taken_.push_back(c.TakeOut(i));
}

void DeleteChange::Undo(Circuit& c) {
  // Exactly the reverse of Redo().
  while (!taken_.empty()) {
    c.PutBack(std::move(taken_.back()));
    taken_.pop_back();
  }
  for (size_t k = wires_.size(); k-- > 0;) c.InsertWire(wires_[k], takenWires_[k]);
  takenWires_.clear();
}

}  // namespace ovel::edit
