// The main window's handlers on the canvas: device presses and releases, the wiring
// gesture, toggle-switch clicks, the instrument click timer, the delete dialog and
// the line-style dialog, and pausing the ticks while components are dragged.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "schematic/canvas.h"
#include "schematic/wiring_gesture.h"

namespace ovelapp {

class TickSource;
class DeleteDialog;
class LineStyleDialog;

// What a single click on an instrument body schedules.
enum class ClickAction { None = 0, OpenOscilloscope = 1, OpenAudioAnalyser = 2 };

class SchematicEditor : public QObject {
  Q_OBJECT
 public:
  SchematicEditor(SchematicCanvas& canvas, TickSource& ticks, DeleteDialog& deleteDialog,
                  LineStyleDialog& lineDialog, QObject* parent = nullptr);

  // Components were removed or the circuit replaced: the pending wiring pin is dropped.
  void CircuitReset();

  const WiringGesture& wiring() const { return wiring_; }
  QTimer& clickTimer() { return clickTimer_; }
  ClickAction pendingClickAction() const { return clickAction_; }

  // Hooks for the instrument windows, which come with their own modules: show one
  // (after a single click) and hide one (when its component is deleted).
  std::function<void(ClickAction)> showInstrument;
  std::function<void(ClickAction)> hideInstrument;

 signals:
  // A wire, component or bend point changed (the document's text may have changed).
  void circuitEdited();

 private:
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client);
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client);
  void ItemClick(CanvasObject object, QPoint client);
  void DoubleClick(QPoint client);
  void DragBegin();
  void DragEnd();
  void ClickTimerTimer();
  void EditWire(int index);
  void DeleteComponent(ovel::Component* c);

  SchematicCanvas& canvas_;
  TickSource& ticks_;
  DeleteDialog& deleteDialog_;
  LineStyleDialog& lineDialog_;
  WiringGesture wiring_;
  QTimer clickTimer_;
  ClickAction clickAction_ = ClickAction::None;
};

}  // namespace ovelapp
