// The schematic canvas. It draws the circuit straight from the model (component
// positions, wires and their bend points live in ovel::Circuit), keeps only the view's
// own state (selection, the welcome box, the gesture in progress) and reports what the
// hand does (press, release, double-click, drags of bodies, bend points and sliders,
// item clicks, keys) to the editor, which alone changes the model. It never writes to
// the circuit.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <optional>
#include <vector>

#include "schematic/canvas_object.h"
#include "schematic/canvas_selection.h"
#include "sim/simulator.h"
#include "stats/time_meter.h"

namespace ovelapp {

class SchematicCanvas : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit SchematicCanvas(ovel::Simulator& sim, QWidget* parent = nullptr);

  ovel::Circuit& circuit() const { return sim_.circuit(); }
  ovel::Simulator& simulator() const { return sim_; }

  // Client (viewport) coordinates to canvas units: add the scroll offset, then divide
  // by the zoom (whole units rounded down).
  ovel::Point ToCanvas(QPoint client) const;
  ovel::PointF ToCanvasF(QPointF client) const;
  QPoint ToClient(ovel::Point p) const;
  QRect ToClient(const QRect& canvasRect) const;  // covers every pixel the rectangle touches

  // Zoom, 1.0 being 100 % (the default, drawn exactly as unzoomed). Changing it keeps
  // the canvas point under `anchor` (the view's centre when none) in place.
  static constexpr double kMinZoom = 0.1, kMaxZoom = 4.0;
  double zoom() const { return zoom_; }
  void SetZoom(double factor, std::optional<QPoint> anchor = std::nullopt);
  void ZoomStep(int steps, std::optional<QPoint> anchor = std::nullopt);
  // Zooms and scrolls so that every body and bend point is in view.
  void FitCircuit();
  static constexpr int kFitMargin = 16;
  // Scrolls a canvas rectangle into view (centred) unless it is already in it.
  void ScrollIntoView(const QRect& canvasRect);

  // The topmost object whose rectangle holds the point or, failing that, whose
  // rectangle grown by one unit does. Pins are never returned.
  CanvasObject ObjectAt(QPoint client) const;
  unsigned HitCodeAt(QPoint client) const;
  // The topmost wire drawn within reach of a canvas point, or -1.
  int WireAt(ovel::Point p) const;
  // The wire's anchor segment (0: source to first bend point) within reach of a point.
  std::optional<int> SegmentOf(int wire, ovel::Point p) const;

  // Selection of any number of objects and wires. A plain click selects one thing;
  // Ctrl+click adds or removes; a rubber band on empty canvas selects what lies inside.
  const CanvasSelection& selection() const { return selection_; }
  int selectedWire() const { return selection_.singleWire(); }
  CanvasObject selectedObject() const { return selection_.singleObject(); }
  const std::vector<CanvasObject>& selectedObjects() const { return selection_.objects(); }
  const std::vector<int>& selectedWires() const { return selection_.wires(); }
  std::vector<ovel::Component*> selectedBodies() const;
  void SelectWire(int index);
  void SelectObject(CanvasObject o);
  void SelectAll();
  void ClearSelection();
  // The bend point of the selected wire that was last pressed, which the Delete key
  // removes; -1 when none.
  int currentBend() const { return selection_.bend(); }

  // The pin waiting for the second click of the wiring gesture (none: invalid); it is
  // marked, and a wire follows the pointer from it.
  void SetPendingPin(ovel::PinRef pin);
  ovel::PinRef pendingPin() const { return pendingPin_; }
  // The pin under the pointer, marked while the pointer rests on it (none: invalid).
  ovel::PinRef hoveredPin() const { return hoverPin_; }
  // A one-line hint for the status line (empty: none).
  void ShowHint(const QString& hint);
  const QString& hint() const { return hint_; }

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
  // The model was edited (or an edit undone): keeps what is still there of the
  // selection, and repaints.
  void ModelEdited();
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
  // While the selection is dragged: how far the pointer has come since the press.
  void bodiesDragged(ovel::Point delta);
  // A bend point of a wire is dragged to a canvas point; `inserted` on the first move
  // of a drag that inserts a new bend point before the one at `bend`.
  void bendDragged(int wire, int bend, ovel::Point at, bool inserted);
  // The slider of a body is dragged to a point relative to that body.
  void sliderDragged(ovel::Component* body, ovel::PointF at);
  // Keys on the canvas.
  void deletePressed();
  void escapePressed();
  // For the status line: the zoom, the pointer's canvas position, and a one-line hint
  // for the gesture going on (empty: none).
  void zoomChanged(double factor);
  void cursorMoved(QPoint canvasPos);
  void hintChanged(const QString& hint);
  // A right click while a wire is pending.
  void wiringCancelled();
  // A palette item dropped on the canvas at a canvas point.
  void paletteItemDropped(int item, ovel::Point at);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  enum class Gesture {
    None,
    PendingMove,
    Moving,
    PendingBend,
    PendingInsert,
    MovingBend,
    Slider,
    PendingBand,
    Band
  };

  void PaintScene(QPainter& p, const QRect& clientClip);
  void PaintWelcome(QPainter& p) const;
  void PaintSelection(QPainter& p) const;
  void PaintWiringFeedback(QPainter& p) const;
  void UpdatePointer(QPoint client);
  void DragTo(QPoint client);
  void AutoScroll();
  double Reach(double units) const;
  bool Listed(ovel::PinRef pin) const;
  void ForgetPins(bool replaced);
  QRect ObjectRect(const CanvasObject& o) const;
  void PressLeft(Qt::KeyboardModifiers mods);
  int BendHandleAt(ovel::Point p) const;
  void BeginDrag(QPoint client);
  void UpdateExtent();
  QPoint scroll() const;

  ovel::Simulator& sim_;
  std::optional<QRect> welcome_;
  bool welcomeMoved_ = false;
  double zoom_ = 1.0;
  int wheelAngle_ = 0;
  ovel::PinRef hoverPin_, pendingPin_;
  std::optional<ovel::Point> pointer_;  // canvas point under the pointer
  bool swallowMenu_ = false;
  QTimer autoScroll_;  // scrolls while a drag holds the pointer near the view's edge
  QPoint dragPointer_;
  QString hint_;
  CanvasSelection selection_;
  QRect band_;  // the rubber band being drawn, canvas units
  bool bandAdds_ = false;
  bool clickSelectsOne_ = false;  // a click on a body of a larger selection keeps only it
  int updateCount_ = 0;
  TimeMeter paintMeter_;
  QTimer frameTimer_;

  // The gesture of the button held down.
  Gesture gesture_ = Gesture::None;
  QPoint pressClient_;
  ovel::Point pressCanvas_;
  CanvasObject pressObject_;
  unsigned pressHit_ = kHitNowhere;
  QPoint welcomeOrigin_;           // the welcome box's corner at the press
  int bendIndex_ = -1;             // bend point (or segment, before an insertion) being dragged
  bool afterDoubleClick_ = false;  // the coming release ends a double-click, not a click
};

}  // namespace ovelapp
