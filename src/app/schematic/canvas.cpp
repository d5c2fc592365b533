/*
 * Puts a circuit editor into a scrolling Qt widget: Qt's mouse, key, wheel and drop events become
 * the editor's own events, and its answers become scrolling, repainting and signals. Before an
 * input event is passed on, SyncView copies the scroll bars' place and the viewport's size into
 * the editor's view; afterwards Handle reads the response's change bits and, if the view changed,
 * TakeView copies it back to the bars. Painting draws the scene from the same scroll and zoom
 * without changing the circuit. One timer gathers repaint requests into frames, another keeps a
 * drag scrolling while the pointer rests near an edge.
 */
#include "schematic/canvas.h"

#include <qdrawutil.h>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "render/edit_overlay.h"
#include "render/qt/qpainter_surface.h"
#include "schematic/circuit_painting.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

using ovel::edit::PointerEvent;

// Only marked for translation here; Tr looks it up each time it is drawn.
constexpr const char* kStartHint = QT_TRANSLATE_NOOP(
    "ovelapp",
    "从左边的元件栏把元件拖到画布上,单击两个引脚连线。\n在画布空白处单击右键可以打开示例。");

QFont HintFont() {
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(13);
  return f;
}

// A drag this close to the view's edge scrolls by a step every other frame.
constexpr int kEdge = 12;
constexpr int kScrollStep = 12;

unsigned Modifiers(Qt::KeyboardModifiers mods) {
  unsigned m = ovel::edit::kNoModifier;
  if (mods & Qt::ShiftModifier) m |= ovel::edit::kShift;
  if (mods & Qt::ControlModifier) m |= ovel::edit::kCtrl;
  if (mods & Qt::AltModifier) m |= ovel::edit::kAlt;
  // Any other (Meta, the keypad's) keeps a plain key from counting as unmodified.
  if (mods & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) m |= 1u << 8;
  return m;
}

// Extra buttons, such as back and forward, reach the editor as None, the same as the missing
// button of a wheel event.
ovel::edit::Button ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return ovel::edit::Button::Left;
    case Qt::RightButton:
      return ovel::edit::Button::Right;
    case Qt::MiddleButton:
      return ovel::edit::Button::Middle;
    default:
      return ovel::edit::Button::None;
  }
}

// Select-all is matched as the platform's shortcut before the switch, which looks at single keys
// and would return Other for it. Unlisted keys are still passed on as Other, so the editor decides
// whether it handles them.
ovel::edit::Key KeyOf(const QKeyEvent* e) {
  using ovel::edit::Key;
  if (e->matches(QKeySequence::SelectAll)) return Key::SelectAll;
  switch (e->key()) {
    case Qt::Key_Delete:
      return Key::Delete;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return Key::Plus;
    case Qt::Key_Minus:
      return Key::Minus;
    case Qt::Key_0:
      return Key::Zero;
    default:
      return Key::Other;
  }
}

QRect AsQRect(const ovel::Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

// The two timers differ: frameTimer_ fires once for each batch of repaint requests, while
// autoScroll_ repeats until a drag ends or leaves the edge.
SchematicCanvas::SchematicCanvas(ovel::Simulator& sim, QWidget* parent)
    : QAbstractScrollArea(parent), sim_(sim), ownHistory_(sim), editor_(sim, ownHistory_) {
  setObjectName(QStringLiteral("dxFlowChart1"));
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);  // pins light up under the pointer
  viewport()->setAcceptDrops(true);    // palette items dropped where they should go
  autoScroll_.setInterval(kFrameMs * 2);
  connect(&autoScroll_, &QTimer::timeout, this, &SchematicCanvas::AutoScroll);
  frameTimer_.setSingleShot(true);
  frameTimer_.setInterval(kFrameMs);
  connect(&frameTimer_, &QTimer::timeout, this, &SchematicCanvas::RepaintPending);
  UpdateExtent();
}

// Can be negative, as UpdateExtent lets the bars go below 0 when the circuit reaches left of or
// above the origin.
QPoint SchematicCanvas::scroll() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// The bars can move without the editor, by a plain wheel turn for example, so this runs before the
// editor is given anything that depends on the view. Without it a position would be read against
// an old scroll.
void SchematicCanvas::SyncView() {
  ovel::edit::View& v = editor_.view();
  v.SetScroll({static_cast<double>(scroll().x()), static_cast<double>(scroll().y())});
  v.SetSize({static_cast<double>(viewport()->width()), static_cast<double>(viewport()->height())});
}

// The opposite direction to SyncView, for when the editor has moved its view. The range is renewed
// first because setValue clamps to it, and after a zoom the old range no longer fits. The final
// SyncView gives the editor the place really reached: if it asks for 130.6 and the range ends at
// 100, both end up at 100.
void SchematicCanvas::TakeView() {
  // The scroll bars take the editor's scroll as far as their range allows, and the editor
  // then follows them.
  UpdateExtent();
  const ovel::PointF s = editor_.view().scroll();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(s.x)));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(s.y)));
  SyncView();
  viewport()->update();
  // exchange stores the new zoom while comparing with the old one, so plain scrolling emits
  // nothing.
  if (zoom() != std::exchange(shownZoom_, zoom())) emit zoomChanged(zoom());
}

// Each response that is acted on passes through here. The view is taken over first, so that the
// areas worked out below use the new scroll and zoom, and the signal goes out last, when the
// canvas is already up to date.
void SchematicCanvas::Handle(const ovel::edit::Response& r) {
  using namespace ovel::edit;
  if (r.has(kChangedView)) TakeView();
  if (r.has(kChangedDevices)) RepaintPending();
  // The end of a drag takes back the extra scroll room that AutoScroll may have added.
  if (r.has(kChangedDrag) && !editor_.dragging()) UpdateExtent();
  if (r.has(kChangedCircuit | kChangedHistory)) UpdateExtent();
  // A response that reports only changed devices repaints just the flagged bodies; any other
  // change repaints the whole viewport.
  if (r.changed & ~kChangedDevices) viewport()->update();
  emit answered(r);
}

// The position stays in viewport pixels, so callers run SyncView beforehand to let the editor's
// view match it. The held state and the wheel angle are filled in by the callers that need them.
ovel::edit::PointerEvent SchematicCanvas::Pointer(PointerEvent::Kind kind, const QPointF& at,
                                                  Qt::MouseButton button,
                                                  Qt::KeyboardModifiers mods) const {
  PointerEvent e;
  e.kind = kind;
  e.button = ButtonOf(button);
  e.modifiers = Modifiers(mods);
  // Positions as whole pixels, as the hand's travel has always been measured.
  const QPoint p = at.toPoint();
  e.screen = {static_cast<double>(p.x()), static_cast<double>(p.y())};
  return e;
}

// Works on a copy, which lets const callers convert positions without changing the editor.
ovel::edit::View SchematicCanvas::view() const {
  // The editor's view at the scroll bars' place (they may have moved since it last looked).
  ovel::edit::View v = editor_.view();
  v.SetScroll({static_cast<double>(scroll().x()), static_cast<double>(scroll().y())});
  return v;
}

ovel::PointF SchematicCanvas::ToCanvasF(QPointF client) const {
  return view().ToCanvasF({client.x(), client.y()});
}

ovel::Point SchematicCanvas::ToCanvas(QPoint client) const {
  return view().ToCanvas({static_cast<double>(client.x()), static_cast<double>(client.y())});
}

QPoint SchematicCanvas::ToClient(ovel::Point p) const {
  const ovel::Point s = view().ToScreen(p);
  return {s.x, s.y};
}

QRect SchematicCanvas::ToClient(const QRect& canvasRect) const {
  return AsQRect(
      view().ToScreen({canvasRect.x(), canvasRect.y(), canvasRect.width(), canvasRect.height()}));
}

// The anchor is in viewport pixels, and which canvas point lies under it depends on the scroll,
// hence the SyncView first.
void SchematicCanvas::SetZoom(double factor, std::optional<QPoint> anchor) {
  SyncView();
  Handle(editor_.ZoomTo(
      factor, anchor ? std::optional<ovel::PointF>(
                           {static_cast<double>(anchor->x()), static_cast<double>(anchor->y())})
                     : std::nullopt));
}

void SchematicCanvas::ZoomStep(int steps, std::optional<QPoint> anchor) {
  SetZoom(ovel::edit::View::Stepped(zoom(), steps), anchor);
}

void SchematicCanvas::FitCircuit() {
  SyncView();
  Handle(editor_.Fit());
}

// The editor's view is moved first; the bars follow only if the call returns true.
void SchematicCanvas::ScrollIntoView(const QRect& canvasRect) {
  SyncView();
  if (editor_.view().ScrollIntoView(
          {canvasRect.x(), canvasRect.y(), canvasRect.width(), canvasRect.height()}))
    TakeView();
}

// Takes viewport pixels, as HitCodeAt does; WireAt and SegmentOf expect canvas coordinates
// already.
CanvasObject SchematicCanvas::ObjectAt(QPoint client) const {
  return editor_.hits().ObjectAt(ToCanvas(client));
}

unsigned SchematicCanvas::HitCodeAt(QPoint client) const {
  return editor_.hits().HitCodeAt(ToCanvas(client));
}

int SchematicCanvas::WireAt(ovel::Point p) const {
  return editor_.hits().WireAt(p);
}

std::optional<int> SchematicCanvas::SegmentOf(int wire, ovel::Point p) const {
  return editor_.hits().SegmentOf(wire, p);
}

// A component can leave the circuit while a wire is still pending from it. Membership is tested
// before valid(), and an empty pin is returned if any test fails.
ovel::PinRef SchematicCanvas::pendingPin() const {
  const ovel::PinRef pin = editor_.wiring().pending();
  return pin.comp && circuit().IndexOf(pin.comp) >= 0 && pin.valid() ? pin : ovel::PinRef{};
}

void SchematicCanvas::ShowHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  emit hintChanged(hint_);
}

std::vector<ovel::Component*> SchematicCanvas::selectedBodies() const {
  return selection().bodies();
}

// Selections made from code go through Handle like those made by a click, so answered is emitted
// for them as well.
void SchematicCanvas::SelectWire(int index) {
  Handle(editor_.SelectWire(index));
}

void SchematicCanvas::SelectObject(CanvasObject o) {
  Handle(editor_.SelectObject(o));
}

void SchematicCanvas::SelectAll() {
  Handle(editor_.SelectAll());
}

void SchematicCanvas::ClearSelection() {
  SelectObject({});
}

std::optional<QRect> SchematicCanvas::welcomeRect() const {
  const std::optional<ovel::Rect> r = editor_.welcome();
  if (!r) return std::nullopt;
  return AsQRect(*r);
}

void SchematicCanvas::ShowWelcome() {
  const QSize s = viewport()->size();
  // Leaves 10 on each side: a viewport of 800 by 600 gives 780 by 580 at (10, 10). A viewport
  // narrower than 20 gives a width of 0, not a negative one.
  editor_.ShowWelcome({10, 10, std::max(0, s.width() - 20), std::max(0, s.height() - 20)});
  viewport()->update();
}

void SchematicCanvas::RemoveWelcome() {
  if (!editor_.welcome()) return;
  editor_.RemoveWelcome();
  // The greeting counts towards the scroll range, so the range is worked out again without it.
  UpdateExtent();
  viewport()->update();
}

void SchematicCanvas::EndUpdate() {
  // Updates may nest: only the call that brings the count to 0 repaints. A surplus call does
  // nothing and cannot make the count negative.
  if (updateCount_ > 0 && --updateCount_ == 0) viewport()->update();
}

void SchematicCanvas::RepaintComponent(const ovel::Component& c) {
  // Markers and labels reach a little outside the body.
  viewport()->update(ToClient(BodyRect(c).adjusted(-8, -8, 8, 8)));
}

void SchematicCanvas::RepaintPending() {
  // The canvas takes the requests: painting only reads, so a picture drawn in between
  // (an export, the start-up calibration) leaves them here.
  for (const auto& c : circuit().components())
    if (c->needsRepaint) {
      RepaintComponent(*c);
      c->needsRepaint = false;
    }
}

void SchematicCanvas::RepaintPendingNextFrame() {
  // The flags stay set until the frame schedules the bodies' repainting, so the frame
  // picks up every change made since this call.
  if (!frameTimer_.isActive() && circuit().AnyRepaintPending()) frameTimer_.start();
}

void SchematicCanvas::CircuitChanged() {
  Handle(editor_.CircuitReplaced());
}

void SchematicCanvas::ModelEdited() {
  Handle(editor_.CircuitEdited());
}

void SchematicCanvas::Refresh() {
  UpdateExtent();
  viewport()->update();
}

QRect SchematicCanvas::CircuitBounds() const {
  return AsQRect(editor_.CircuitBounds());
}

// ToClient subtracts the scroll and translated adds it back, so the range depends on the zoom but
// not on the present scroll. In a viewport 800 wide, bounds from -50 to 900 give a range of -50 to
// 100. The min and max with 0 keep the origin within reach, also when the circuit lies wholly
// inside the view. Narrowing the range can itself scroll, as a bar's value is clamped to it.
void SchematicCanvas::UpdateExtent() {
  QRect canvasBounds = CircuitBounds();
  if (const auto welcome = welcomeRect()) canvasBounds |= *welcome;
  const QRect bounds = ToClient(canvasBounds).translated(scroll());
  const QSize v = viewport()->size();
  horizontalScrollBar()->setRange(std::min(0, bounds.left()),
                                  std::max(0, bounds.right() - v.width()));
  verticalScrollBar()->setRange(std::min(0, bounds.top()),
                                std::max(0, bounds.bottom() - v.height()));
  horizontalScrollBar()->setPageStep(v.width());
  verticalScrollBar()->setPageStep(v.height());
}

void SchematicCanvas::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The greeting fills the canvas as finally laid out (the status line below may settle
  // its height after the window first appears) until the hand moves it.
  if (editor_.welcome() && !editor_.welcomeMoved()) ShowWelcome();
  UpdateExtent();
}

// ---- painting --------------------------------------------------------------

void SchematicCanvas::paintEvent(QPaintEvent* e) {
  TimeMeter::Scope timed(paintMeter_);
  QPainter p(viewport());
  PaintScene(p, e->rect());
  // An empty canvas says how to begin, until the first part is placed.
  if (!editor_.welcome() && circuit().size() == 0) {
    // PaintScene has restored the painter, so this hint is laid out in viewport pixels and neither
    // scrolls nor zooms.
    p.setFont(HintFont());
    p.setPen(QColor(110, 110, 110));
    p.drawText(viewport()->rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
               Tr(kStartHint));
  }
}

// Draws at the present scroll and zoom, with the image's size in place of the viewport's. The
// background is filled by hand, since Qt fills it only for the widget, and the hint for an empty
// canvas is left out.
void SchematicCanvas::RenderTo(QImage& image) {
  QPainter p(&image);
  p.fillRect(image.rect(), viewport()->palette().color(QPalette::Base));
  PaintScene(p, image.rect());
}

// Scroll is in scaled pixels, so the translation comes before the scaling: a canvas x of 50 at
// zoom 2 and scroll 100 lands at 0. The clip takes the reverse way: 200 pixels from 0 become 100
// canvas units from 50, then grow by 1 on each side so that rounding cuts nothing off.
void SchematicCanvas::PaintScene(QPainter& p, const QRect& clientClip) {
  p.save();
  p.translate(-scroll());
  QRect clip = clientClip.translated(scroll());
  const double zoom_ = zoom();
  if (zoom_ != 1.0) {
    // The drawing itself is scaled, so every zoom draws crisp vectors; 100 % stays
    // exactly the unscaled drawing.
    p.scale(zoom_, zoom_);
    clip = QRectF(clip.x() / zoom_, clip.y() / zoom_, clip.width() / zoom_, clip.height() / zoom_)
               .toAlignedRect()
               .adjusted(-1, -1, 1, 1);
  }
  // Later drawing covers earlier: the greeting lies under the circuit, and the edit overlay comes
  // on top of both.
  if (const auto welcome = welcomeRect(); welcome && welcome->intersects(clip)) PaintWelcome(p);
  PaintCircuit(p, circuit(), clip);
  ovel::render::QPainterSurface surface(p);
  ovel::render::PaintEditOverlay(surface, editor_.Overlay());
  p.restore();
}

// Needs a greeting to be present, as the rectangle is dereferenced unchecked; PaintScene tests for
// it before calling.
void SchematicCanvas::PaintWelcome(QPainter& p) const {
  const QRect r = *welcomeRect();
  p.fillRect(r, QColor(255, 235, 170));
  // A raised frame, outer and inner bevel, on all four sides.
  qDrawShadePanel(&p, r, palette(), false, 2);
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(16);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::red);
  p.drawText(r, Qt::AlignCenter, Tr(QT_TRANSLATE_NOOP("ovelapp", "欢迎使用Ovel软件")));
  // Below the greeting: how to begin.
  p.setFont(HintFont());
  p.setPen(QColor(90, 60, 0));
  p.drawText(r.adjusted(12, r.height() / 2 + 16, -12, -8), Qt::AlignHCenter | Qt::TextWordWrap,
             Tr(kStartHint));
}

// ---- mouse, keys, wheel and drops: the editor's events ----------------------

void SchematicCanvas::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) setFocus(Qt::MouseFocusReason);
  SyncView();
  Handle(editor_.Pointer(
      Pointer(PointerEvent::Kind::Press, e->position(), e->button(), e->modifiers())));
}

void SchematicCanvas::mouseMoveEvent(QMouseEvent* e) {
  SyncView();
  // Qt names no button for a move, so the left one is filled in and held tells whether it is
  // really down.
  PointerEvent pe =
      Pointer(PointerEvent::Kind::Move, e->position(), Qt::LeftButton, e->modifiers());
  pe.held = e->buttons() & Qt::LeftButton;
  const ovel::edit::Response r = editor_.Pointer(pe);
  if (const auto at = editor_.pointer()) emit cursorMoved(QPoint(at->x, at->y));
  Handle(r);
  if (!pe.held || !editor_.scrollsAtEdges()) return;
  // Near the view's edge a drag scrolls on its own.
  dragPointer_ = e->position().toPoint();
  const QRect area = viewport()->rect();
  // Also true outside the viewport, where a drag can go while the button is held. With a width of
  // 800, x from 12 to 787 is not near an edge, which matches the limits AutoScroll uses for its
  // direction.
  const bool nearEdge = !area.adjusted(kEdge, kEdge, -kEdge, -kEdge).contains(dragPointer_);
  if (nearEdge && !autoScroll_.isActive())
    autoScroll_.start();
  else if (!nearEdge)
    autoScroll_.stop();
}

void SchematicCanvas::AutoScroll() {
  // A drag can end without a left release, and mouseMoveEvent then returns before it reaches the
  // timer, so the tick has to stop itself.
  if (!editor_.scrollsAtEdges()) {
    autoScroll_.stop();
    return;
  }
  const QRect area = viewport()->rect();
  const int dx = dragPointer_.x() < area.left() + kEdge    ? -kScrollStep
                 : dragPointer_.x() > area.right() - kEdge ? kScrollStep
                                                           : 0;
  const int dy = dragPointer_.y() < area.top() + kEdge      ? -kScrollStep
                 : dragPointer_.y() > area.bottom() - kEdge ? kScrollStep
                                                            : 0;
  // The canvas grows as far as the drag goes: room beyond the circuit while it lasts.
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  // setValue clamps to the range, so the range is widened first: at value 100 with a maximum of
  // 100, a step of 12 raises the maximum to 112.
  h->setRange(std::min(h->minimum(), h->value() + dx), std::max(h->maximum(), h->value() + dx));
  v->setRange(std::min(v->minimum(), v->value() + dy), std::max(v->maximum(), v->value() + dy));
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
  SyncView();
  // The pointer may be resting while the canvas moves beneath it, so its last position is sent
  // again as a move, to be read against the new scroll.
  PointerEvent pe = Pointer(PointerEvent::Kind::Move, dragPointer_, Qt::LeftButton, Qt::NoModifier);
  pe.held = true;
  Handle(editor_.Pointer(pe));
}

void SchematicCanvas::mouseReleaseEvent(QMouseEvent* e) {
  // Edge scrolling belongs to the left button, so releasing another one during a drag leaves it
  // running.
  if (e->button() == Qt::LeftButton) autoScroll_.stop();
  SyncView();
  Handle(editor_.Pointer(
      Pointer(PointerEvent::Kind::Release, e->position(), e->button(), e->modifiers())));
}

void SchematicCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
  // The press of the second click has already been handled (and selected the item
  // under the pointer); only the double-click itself is left.
  SyncView();
  Handle(editor_.Pointer(
      Pointer(PointerEvent::Kind::Double, e->position(), e->button(), e->modifiers())));
}

void SchematicCanvas::keyPressEvent(QKeyEvent* e) {
  SyncView();
  const ovel::edit::Response r = editor_.Key({KeyOf(e), Modifiers(e->modifiers())});
  // The base class gets the keys the editor does not want, such as arrows that scroll; answered is
  // not emitted for them.
  if (!r.handled) {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  Handle(r);
}

void SchematicCanvas::wheelEvent(QWheelEvent* e) {
  // Without Ctrl the scroll area moves its bars itself, and the editor learns of it at the next
  // SyncView.
  if (!(e->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(e);
    return;
  }
  // Ctrl+wheel zooms around the pointer, one step per notch.
  SyncView();
  PointerEvent pe = Pointer(PointerEvent::Kind::Wheel, e->position(), Qt::NoButton, e->modifiers());
  // In eighths of a degree, 120 for a notch of a usual mouse; only the vertical part is used.
  pe.wheelAngle = e->angleDelta().y();
  Handle(editor_.Pointer(pe));
  e->accept();
}

void SchematicCanvas::dragEnterEvent(QDragEnterEvent* e) {
  // A drag that is not accepted here gets no move or drop events, so other data never reaches
  // dropEvent by the normal way.
  if (e->mimeData()->hasFormat(QString::fromLatin1(kPaletteItemMime))) e->acceptProposedAction();
}

void SchematicCanvas::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasFormat(QString::fromLatin1(kPaletteItemMime))) e->acceptProposedAction();
}

void SchematicCanvas::dropEvent(QDropEvent* e) {
  const QByteArray carried = e->mimeData()->data(QString::fromLatin1(kPaletteItemMime));
  bool ok = false;
  // The data is the item's number as decimal text. Missing or unreadable data clears ok, and the
  // drop then ends without being accepted.
  const int item = carried.toInt(&ok);
  if (!ok) return;
  e->acceptProposedAction();
  SyncView();
  Handle(editor_.Drop(item, ToCanvas(e->position().toPoint())));
}

bool SchematicCanvas::viewportEvent(QEvent* e) {
  // TakeSwallowedMenu is asked only for a context menu event; if it returns true, the event ends
  // here.
  if (e->type() == QEvent::ContextMenu && editor_.TakeSwallowedMenu()) {
    e->accept();
    return true;
  }
  // The editor is told that the pointer has gone, with no position, and the event still goes on to
  // the base class.
  if (e->type() == QEvent::Leave) {
    PointerEvent pe;
    pe.kind = PointerEvent::Kind::Leave;
    Handle(editor_.Pointer(pe));
  }
  return QAbstractScrollArea::viewportEvent(e);
}

}  // namespace ovelapp
