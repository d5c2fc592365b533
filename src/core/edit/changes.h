// The edits of the schematic, one small change per user action. A component a change
// takes off the canvas stays alive inside the change, so undoing brings back the very
// same part with its device state.
#pragma once

#include <vector>

#include "circuit/circuit.h"
#include "edit/history.h"

namespace ovel::edit {

// A palette item placed with its body's corner at a canvas point.
class PlaceChange : public Change {
 public:
  PlaceChange(const PaletteItem& item, Point corner) : item_(item), corner_(corner) {}
  void Redo(Circuit& c) override;
  void Undo(Circuit& c) override;
  const char* text() const override { return "放置元件"; }

 private:
  const PaletteItem& item_;
  Point corner_;
  size_t index_ = 0;
  TakenComponent taken_;  // while undone
  bool placed_ = false;
};

// A new wire between two pins, given by (component index, pin index), added at the end.
class ConnectChange : public Change {
 public:
  ConnectChange(WireRecord wire, size_t index) : wire_(std::move(wire)), index_(index) {}
  void Redo(Circuit& c) override;
  void Undo(Circuit& c) override;
  const char* text() const override { return "连接"; }

 private:
  WireRecord wire_;
  size_t index_;
};

class WireStyleChange : public Change {
 public:
  WireStyleChange(size_t wire, LineStyle from, LineStyle to) : wire_(wire), from_(from), to_(to) {}
  void Redo(Circuit& c) override;
  void Undo(Circuit& c) override;
  const char* text() const override { return "更改连接线形状"; }

 private:
  size_t wire_;
  LineStyle from_, to_;
};

// Where bodies stand and how wires bend: what a drag changes (pushed as already done when
// the drag ends). Adding, moving and removing bend points are layout changes of one wire.
class LayoutChange : public Change {
 public:
  struct BodyMove {
    size_t index;
    Point from, to;
  };
  struct BendChange {
    size_t wire;
    std::vector<Point> from, to;
  };
  LayoutChange(const char* text, std::vector<BodyMove> bodies, std::vector<BendChange> bends)
      : text_(text), bodies_(std::move(bodies)), bends_(std::move(bends)) {}
  void Redo(Circuit& c) override { Apply(c, true); }
  void Undo(Circuit& c) override { Apply(c, false); }
  const char* text() const override { return text_; }
  bool empty() const { return bodies_.empty() && bends_.empty(); }

 private:
  void Apply(Circuit& c, bool forward) const;

  const char* text_;
  std::vector<BodyMove> bodies_;
  std::vector<BendChange> bends_;
};

// Components (with every wire on their pins) and wires deleted in one step.
class DeleteChange : public Change {
 public:
  DeleteChange(const Circuit& c, std::vector<size_t> components, std::vector<size_t> wires);
  void Redo(Circuit& c) override;
  void Undo(Circuit& c) override;
  const char* text() const override { return "删除"; }

 private:
  std::vector<size_t> components_;  // descending
  std::vector<size_t> wires_;       // descending, none of them on those components
  std::vector<TakenComponent> taken_;
  std::vector<WireRecord> takenWires_;
};

}  // namespace ovel::edit
