// The schematic canvas. It draws the circuit straight from the model (component
// positions, wires and their bend points live in ovel::Circuit), keeps only the
// selection and the state of the mouse gesture in progress, and reports the
// control's events (press, release, double-click, drag begin/end, item click) to
// the editor, which turns them into model operations.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <optional>

#include "schematic/canvas_object.h"
#include "sim/simulator.h"
#include "stats/time_meter.h"

namespace ovelapp {

class SchematicCanvas : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit SchematicCanvas(ovel::Simulator& sim, QWidget* parent = nullptr);

  ovel::Circuit& circuit() const { return sim_.circuit(); }

  // Client (viewport) coordinates to canvas units: add the scroll offset (zoom is 100 %).
  ovel::Point ToCanvas(QPoint client) const;
  QPoint ToClient(ovel::Point p) const;

  // The topmost object whose rectangle holds the point or, failing that, whose
  // rectangle grown by one unit does. Pins are never returned.
  CanvasObject ObjectAt(QPoint client) const;
  unsigned HitCodeAt(QPoint client) const;
  // The topmost wire drawn within reach of a canvas point, or -1.
  int WireAt(ovel::Point p) const;

  // Selection: one object or one wire at most.
  int selectedWire() const { return selectedWire_; }
  CanvasObject selectedObject() const { return selected_; }
  void SelectWire(int index);
  void SelectObject(CanvasObject o);
  void ClearSelection();

  // The greeting shown during the start-up calibration.
  void ShowWelcome();
  void RemoveWelcome();
  std::optional<QRect> welcomeRect() const { return welcome_; }

  // Nested update counter of the control (the drag handlers use it).
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  int updateCount() const { return updateCount_; }

  // Every paint of the viewport, with its duration.
  TimeMeter& paintMeter() { return paintMeter_; }

  // Repaints the bodies whose devices asked for it.
  void RepaintPending();
  // The same for changes made by ticks, at most once per frame: a display that changes
  // on every tick would otherwise be painted hundreds of times a second, more often
  // than any screen shows, taking the time the ticks need.
  void RepaintPendingNextFrame();
  static constexpr int kFrameMs = 16;
  void RepaintComponent(const ovel::Component& c);
  // Components or wires were added or removed, or the circuit was replaced: drops the
  // selection and any gesture in progress, and repaints.
  void CircuitChanged();
  // Something was added or moved: recomputes the scrollable extent and repaints.
  void Refresh();

  // The rectangle holding every body and bend point, in canvas units (at least the origin).
  QRect CircuitBounds() const;

  // Paints the whole visible canvas into an image of the viewport's size.
  void RenderTo(QImage& image);

 signals:
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client);
  void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client);
  void doubleClicked(QPoint client);
  void dragBegin();
  void dragEnd();
  void itemClicked(ovelapp::CanvasObject object, QPoint client);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  enum class Gesture { None, PendingMove, Moving, PendingBend, PendingInsert, MovingBend, Slider };

  void PaintScene(QPainter& p, const QRect& clientClip);
  void PaintWelcome(QPainter& p) const;
  void PaintSelection(QPainter& p) const;
  QRect ObjectRect(const CanvasObject& o) const;
  int BendHandleAt(ovel::Point p) const;
  void BeginDrag(QPoint client);
  void UpdateExtent();

  ovel::Simulator& sim_;
  std::optional<QRect> welcome_;
  bool welcomeSized_ = false;
  CanvasObject selected_;
  int selectedWire_ = -1;
  int updateCount_ = 0;
  TimeMeter paintMeter_;
  QTimer frameTimer_;

  // The gesture of the button held down.
  Gesture gesture_ = Gesture::None;
  QPoint pressClient_;
  ovel::Point pressCanvas_;
  CanvasObject pressObject_;
  unsigned pressHit_ = kHitNowhere;
  QPoint objectOrigin_;            // the dragged object's corner at the press
  int bendIndex_ = -1;             // bend point (or segment, before an insertion) being dragged
  bool afterDoubleClick_ = false;  // the coming release ends a double-click, not a click
};

}  // namespace ovelapp
