// The one road by which the schematic changes. The canvas reports what the hand did;
// the editor turns edits into undoable commands on the document's history and hands
// device operation (buttons, switches, keys, sliders, instrument clicks) to the
// devices themselves, which is no edit. It also runs the wiring gesture, the
// instruments' click timer, the delete and line-style dialogs, and pauses the ticks
// while bodies or bend points are dragged.
#pragma once

#include <QObject>
#include <QTimer>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "schematic/canvas.h"
#include "schematic/wiring_gesture.h"

class QAction;
class QMenu;

namespace ovelapp {

class TickSource;
class DeleteDialog;
class LineStyleDialog;

// What a single click on an instrument body schedules (numbered as the devices'
// windows are).
enum class ClickAction { None = 0, OpenOscilloscope = 1, OpenAudioAnalyser = 2 };

class SchematicEditor : public QObject {
  Q_OBJECT
 public:
  SchematicEditor(SchematicCanvas& canvas, TickSource& ticks, DeleteDialog& deleteDialog,
                  LineStyleDialog& lineDialog, QUndoStack& history, QObject* parent = nullptr);

  // Components were removed or the circuit replaced: the pending wiring pin is dropped.
  void CircuitReset();

  // A palette item placed with its body's corner at `corner`; false when the item's
  // component is already on the canvas, which is then selected and scrolled into view.
  bool Place(const ovel::PaletteItem& item, ovel::Point corner = {});
  // Deletes the selected components (with their wires) and wires as one step.
  void DeleteSelection();
  // The canvas's context menu: what can be done to the thing under a client point (a
  // component, a wire, or empty canvas).
  void AddContextActions(QMenu& menu, QPoint client);

  // Undo and redo, refused while a drag is in progress.
  void Undo();
  void Redo();

  QUndoStack& history() { return history_; }
  QAction* undoAction() const { return undoAction_; }
  QAction* redoAction() const { return redoAction_; }
  const WiringGesture& wiring() const { return wiring_; }
  QTimer& clickTimer() { return clickTimer_; }
  ClickAction pendingClickAction() const { return clickAction_; }

  // Hooks for the instrument windows, which come with their own modules: show one
  // (after a single click) and hide one (when its component is deleted).
  std::function<void(ClickAction)> showInstrument;
  std::function<void(ClickAction)> hideInstrument;

 signals:
  // The circuit changed through an edit, an undo or a redo (the document's text may
  // have changed).
  void circuitEdited();
  // An edit, undo or redo took the microcontroller off the canvas.
  void microcontrollerRemoved();

 private:
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client);
  void ItemClick(CanvasObject object, QPoint client);
  void DoubleClick(QPoint client);
  void DragBegin();
  void DragEnd();
  void BodiesDragged(ovel::Point delta);
  void BendDragged(int wire, int bend, ovel::Point at, bool inserted);
  void SliderDragged(ovel::Component* body, ovel::PointF at);
  void DeletePressed();
  void ClickTimerTimer();
  void EditWire(int index);
  void Delete(std::vector<size_t> components, std::vector<size_t> wires);
  void HistoryChanged();
  void CancelWiring();
  // Shows the pending pin and the matching hint (or why a wire was refused).
  void ShowWiring(bool refused = false);
  void CreateActions();
  ovel::Circuit& circuit() const { return canvas_.circuit(); }

  SchematicCanvas& canvas_;
  TickSource& ticks_;
  DeleteDialog& deleteDialog_;
  LineStyleDialog& lineDialog_;
  QUndoStack& history_;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  WiringGesture wiring_;
  QTimer clickTimer_;
  ClickAction clickAction_ = ClickAction::None;
  bool hadMcu_ = false;

  // The layout when the drag began, and what the drag carries along.
  bool dragging_ = false;
  // Counts the circuits this editor has seen: a drag that began on another circuit
  // than the one there at its end (an Open during the drag) makes no command.
  unsigned circuitGeneration_ = 0;
  unsigned dragGeneration_ = 0;
  std::vector<ovel::Point> dragFrom_;                // every body's corner
  std::vector<std::vector<ovel::Point>> bendsFrom_;  // every wire's bend points
  std::vector<size_t> dragBodies_;
  std::vector<size_t> dragWires_;  // wires between two dragged bodies keep their shape
};

}  // namespace ovelapp
