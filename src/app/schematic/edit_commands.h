// The edits of the schematic, one small undoable command per user action. Commands
// refer to components and wires by their place in the placement order and the wire
// list (as the project file does), never by pointer, so that any sequence of them can
// be undone and redone. A component a command takes off the canvas stays alive inside
// the command, so undoing brings back the very same part with its device state.
#pragma once

#include <QUndoCommand>
#include <vector>

#include "circuit/circuit.h"
#include "sim/simulator.h"

namespace ovelapp {

class EditCommand : public QUndoCommand {
 public:
  EditCommand(ovel::Simulator& sim, const char* text);

 protected:
  ovel::Circuit& circuit() const { return sim_.circuit(); }

 private:
  ovel::Simulator& sim_;
};

// A palette item placed at a corner of the canvas.
class PlaceCommand : public EditCommand {
 public:
  PlaceCommand(ovel::Simulator& sim, const ovel::PaletteItem& item, ovel::Point corner);
  void redo() override;
  void undo() override;

 private:
  const ovel::PaletteItem& item_;
  ovel::Point corner_;
  size_t index_ = 0;
  ovel::TakenComponent taken_;  // while undone
  bool placed_ = false;
};

// A new wire between two pins, given by (component index, pin index).
class ConnectCommand : public EditCommand {
 public:
  ConnectCommand(ovel::Simulator& sim, ovel::WireRecord wire);
  void redo() override;
  void undo() override;

 private:
  ovel::WireRecord wire_;
  size_t index_;
};

class WireStyleCommand : public EditCommand {
 public:
  WireStyleCommand(ovel::Simulator& sim, size_t wire, ovel::LineStyle from, ovel::LineStyle to);
  void redo() override;
  void undo() override;

 private:
  size_t wire_;
  ovel::LineStyle from_, to_;
};

// Where bodies stand and how wires bend: what a drag changes. Pushed when the drag
// ends, after the drag itself has already moved everything, so its first redo does
// nothing. Adding, moving and removing bend points are layout changes of one wire.
class LayoutCommand : public EditCommand {
 public:
  struct BodyMove {
    size_t index;
    ovel::Point from, to;
  };
  struct BendChange {
    size_t wire;
    std::vector<ovel::Point> from, to;
  };
  LayoutCommand(ovel::Simulator& sim, const char* text, std::vector<BodyMove> bodies,
                std::vector<BendChange> bends, bool alreadyDone);
  void redo() override;
  void undo() override;
  bool empty() const { return bodies_.empty() && bends_.empty(); }

 private:
  void Apply(bool forward);

  std::vector<BodyMove> bodies_;
  std::vector<BendChange> bends_;
  bool skipRedo_;
};

// Components (with every wire on their pins) and wires deleted in one step.
class DeleteCommand : public EditCommand {
 public:
  DeleteCommand(ovel::Simulator& sim, std::vector<size_t> components, std::vector<size_t> wires);
  void redo() override;
  void undo() override;

 private:
  std::vector<size_t> components_;  // descending
  std::vector<size_t> wires_;       // descending, none of them on those components
  std::vector<ovel::TakenComponent> taken_;
  std::vector<ovel::WireRecord> takenWires_;
};

}  // namespace ovelapp
