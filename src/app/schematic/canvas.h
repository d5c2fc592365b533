// The schematic canvas: the desktop's front of the library's editor. It translates Qt's
// mouse, wheel, key and drop events into the editor's toolkit-neutral events, keeps the
// scroll bars and the editor's view in step, scrolls on its own while a drag nears the
// edge, and draws the circuit and the editor's overlay. What the editor answers it passes
// on (answered) to the schematic editor, which hosts the dialogs and menus. Every rule of
// what a gesture means lives in the library.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <optional>
#include <vector>

#include "edit/editor.h"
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
  // The library's editor the canvas is the front of.
  ovel::edit::Editor& editor() { return editor_; }
  const ovel::edit::Editor& editor() const { return editor_; }
  // Applies what the editor answered (the view, the repaint) and passes it on.
  void Handle(const ovel::edit::Response& r);

  // Client (viewport) coordinates to canvas units: add the scroll offset, then divide
  // by the zoom (whole units rounded down).
  ovel::Point ToCanvas(QPoint client) const;
  ovel::PointF ToCanvasF(QPointF client) const;
  QPoint ToClient(ovel::Point p) const;
  QRect ToClient(const QRect& canvasRect) const;  // covers every pixel the rectangle touches

  // Zoom, 1.0 being 100 % (the default, drawn exactly as unzoomed). Changing it keeps
  // the canvas point under `anchor` (the view's centre when none) in place.
  static constexpr double kMinZoom = ovel::edit::View::kMinZoom;
  static constexpr double kMaxZoom = ovel::edit::View::kMaxZoom;
  double zoom() const { return editor_.view().zoom(); }
  void SetZoom(double factor, std::optional<QPoint> anchor = std::nullopt);
  void ZoomStep(int steps, std::optional<QPoint> anchor = std::nullopt);
  // Zooms and scrolls so that every body and bend point is in view.
  void FitCircuit();
  static constexpr int kFitMargin = ovel::edit::View::kFitMargin;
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
  const CanvasSelection& selection() const { return editor_.selection(); }
  int selectedWire() const { return selection().singleWire(); }
  CanvasObject selectedObject() const { return selection().singleObject(); }
  const std::vector<CanvasObject>& selectedObjects() const { return selection().objects(); }
  const std::vector<int>& selectedWires() const { return selection().wires(); }
  std::vector<ovel::Component*> selectedBodies() const;
  void SelectWire(int index);
  void SelectObject(CanvasObject o);
  void SelectAll();
  void ClearSelection();
  // The bend point of the selected wire that was last pressed, which the Delete key
  // removes; -1 when none.
  int currentBend() const { return selection().bend(); }

  // The pin waiting for the second click of the wiring gesture (none: invalid); it is
  // marked, and a wire follows the pointer from it.
  ovel::PinRef pendingPin() const;
  // The pin under the pointer, marked while the pointer rests on it (none: invalid).
  ovel::PinRef hoveredPin() const { return editor_.hoveredPin(); }
  // A one-line hint for the status line (empty: none).
  void ShowHint(const QString& hint);
  const QString& hint() const { return hint_; }

  // The greeting shown during the start-up calibration.
  void ShowWelcome();
  void RemoveWelcome();
  std::optional<QRect> welcomeRect() const;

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
  // Every component was removed or the circuit was replaced: drops the selection, the
  // pending wire and any gesture in progress, and repaints.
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
  // What the editor answered to an event or an operation, after the canvas took its part.
  void answered(const ovel::edit::Response& response);
  // For the status line: the zoom, the pointer's canvas position, and a one-line hint
  // for the gesture going on (empty: none).
  void zoomChanged(double factor);
  void cursorMoved(QPoint canvasPos);
  void hintChanged(const QString& hint);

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
  void PaintScene(QPainter& p, const QRect& clientClip);
  void PaintWelcome(QPainter& p) const;
  ovel::edit::PointerEvent Pointer(ovel::edit::PointerEvent::Kind kind, const QPointF& at,
                                   Qt::MouseButton button, Qt::KeyboardModifiers mods) const;
  // The editor's view follows the scroll bars and the viewport's size, and back.
  void SyncView();
  ovel::edit::View view() const;
  void TakeView();
  void AutoScroll();
  void UpdateExtent();
  QPoint scroll() const;

  ovel::Simulator& sim_;
  ovel::edit::History ownHistory_;  // until the document's is given
  ovel::edit::Editor editor_;
  double shownZoom_ = 1.0;
  QTimer autoScroll_;  // scrolls while a drag holds the pointer near the view's edge
  QPoint dragPointer_;
  QString hint_;
  int updateCount_ = 0;
  TimeMeter paintMeter_;
  QTimer frameTimer_;
};

}  // namespace ovelapp
