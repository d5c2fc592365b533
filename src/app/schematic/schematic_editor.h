// The desktop's host of the library's editor. The canvas hands the editor the hand's
// events; what the editor answers comes here: the questions it asks (the delete and the
// line-style dialogs), the context menu's actions, the instruments' click timer, the
// ticks paused while bodies or bend points are dragged, the hint on the status line and
// the Undo/Redo actions following the history. No rule of editing is made here.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "edit/editor.h"
#include "edit/history.h"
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
                  LineStyleDialog& lineDialog, ovel::edit::History& history,
                  QObject* parent = nullptr);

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

  ovel::edit::History& history() { return history_; }
  QAction* undoAction() const { return undoAction_; }
  QAction* redoAction() const { return redoAction_; }
  const WiringGesture& wiring() const { return canvas_.editor().wiring(); }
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
  void Answered(const ovel::edit::Response& r);
  void Ask(const ovel::edit::Request& q);
  void ClickTimerTimer();
  void CreateActions();
  ovel::edit::Editor& editor() { return canvas_.editor(); }

  SchematicCanvas& canvas_;
  TickSource& ticks_;
  DeleteDialog& deleteDialog_;
  LineStyleDialog& lineDialog_;
  ovel::edit::History& history_;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QTimer clickTimer_;
  ClickAction clickAction_ = ClickAction::None;
};

}  // namespace ovelapp
