/*
 * Carries out the schematic's edits as pairs of redo() and undo() that reach the circuit through
 * stored indices. QUndoStack calls redo() on push and then runs the two in strict stack order, so
 * each command meets the circuit in the state its indices were taken from. Removed components are
 * moved into the command and moved back out.
 */
#include "schematic/edit_commands.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "shell/texts.h"

namespace ovelapp {
namespace {

// Descending and without repeats: taking out the highest index first leaves the
// indices still to come untouched.
std::vector<size_t> Descending(std::vector<size_t> v) {
  std::sort(v.begin(), v.end(), std::greater<>());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace

EditCommand::EditCommand(ovel::Simulator& sim, const char* text) : sim_(sim) {
  setText(Tr(text));
}

PlaceCommand::PlaceCommand(ovel::Simulator& sim, const ovel::PaletteItem& item, ovel::Point corner)
    : EditCommand(sim, QT_TRANSLATE_NOOP("ovelapp", "放置元件")), item_(item), corner_(corner) {}

void PlaceCommand::redo() {
  if (!placed_) {
    // The first time the part is made; afterwards the same one comes back.
    placed_ = true;
    // A new part goes to the end of the placement order: with three parts present its index is 3,
    // which undo() later takes out.
    index_ = circuit().size();
    circuit().Create(item_);
    circuit().Move(index_, corner_);
    return;
  }
  circuit().PutBack(std::move(taken_));
}

void PlaceCommand::undo() {
  taken_ = circuit().TakeOut(index_);
}

// The wire's place is the list's length at construction, so the command has to be pushed before
// another edit changes that length.
ConnectCommand::ConnectCommand(ovel::Simulator& sim, ovel::WireRecord wire)
    : EditCommand(sim, QT_TRANSLATE_NOOP("ovelapp", "连接")),
      wire_(std::move(wire)),
      index_(sim.circuit().wires().size()) {}

void ConnectCommand::redo() {
  circuit().InsertWire(index_, wire_);
}

void ConnectCommand::undo() {
  circuit().RemoveWire(index_);
}

WireStyleCommand::WireStyleCommand(ovel::Simulator& sim, size_t wire, ovel::LineStyle from,
                                   ovel::LineStyle to)
    : EditCommand(sim, QT_TRANSLATE_NOOP("ovelapp", "更改连接线形状")),
      wire_(wire),
      from_(from),
      to_(to) {}

void WireStyleCommand::redo() {
  circuit().SetWireStyle(wire_, to_);
}

void WireStyleCommand::undo() {
  circuit().SetWireStyle(wire_, from_);
}

LayoutCommand::LayoutCommand(ovel::Simulator& sim, const char* text, std::vector<BodyMove> bodies,
                             std::vector<BendChange> bends, bool alreadyDone)
    : EditCommand(sim, text),
      bodies_(std::move(bodies)),
      bends_(std::move(bends)),
      skipRedo_(alreadyDone) {}

// Both directions set absolute positions and whole bend lists, so no rounding or drift builds up
// over repeated undo and redo.
void LayoutCommand::Apply(bool forward) {
  for (const BodyMove& m : bodies_) circuit().Move(m.index, forward ? m.to : m.from);
  for (const BendChange& b : bends_) circuit().SetWireBends(b.wire, forward ? b.to : b.from);
}

void LayoutCommand::redo() {
  // The exchange clears the flag, so only the redo() made by the push is skipped and later ones
  // apply the layout.
  if (std::exchange(skipRedo_, false)) return;
  Apply(true);
}

void LayoutCommand::undo() {
  Apply(false);
}

DeleteCommand::DeleteCommand(ovel::Simulator& sim, std::vector<size_t> components,
                             std::vector<size_t> wires)
    : EditCommand(sim, QT_TRANSLATE_NOOP("ovelapp", "删除")),
      components_(Descending(std::move(components))) {
  // A wire on a deleted component goes with it; listing it again would take it twice.
  const ovel::Circuit& c = sim.circuit();
  for (size_t w : Descending(std::move(wires))) {
    const ovel::WireRecord r = c.RecordOf(c.wires().at(w));
    // The sign is tested before the cast, which would turn a negative index into a huge size_t.
    auto deleted = [&](int comp) {
      return comp >= 0 && std::find(components_.begin(), components_.end(),
                                    static_cast<size_t>(comp)) != components_.end();
    };
    if (!deleted(r.srcComp) && !deleted(r.dstComp)) wires_.push_back(w);
  }
}

void DeleteCommand::redo() {
  // Wires first, while the indices in their records still hold.
  for (size_t w : wires_) {
    takenWires_.push_back(circuit().RecordOf(circuit().wires().at(w)));
    circuit().RemoveWire(w);
  }
  for (size_t i : components_) taken_.push_back(circuit().TakeOut(i));
}

void DeleteCommand::undo() {
  // Exactly the reverse of redo().
  while (!taken_.empty()) {
    circuit().PutBack(std::move(taken_.back()));
    taken_.pop_back();
  }
  // Ascending order puts each wire back at its old place: with wires_ {5, 2}, 2 goes in first and
  // then 5.
  for (size_t k = wires_.size(); k-- > 0;) circuit().InsertWire(wires_[k], takenWires_[k]);
  // redo() appends to this list, and its entries must stay matched to wires_ by position.
  takenWires_.clear();
}

}  // namespace ovelapp
