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

#include "circuit/hand_operated.h"
#include "schematic/circuit_painting.h"
#include "schematic/wire_route.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

constexpr const char* kStartHint = QT_TRANSLATE_NOOP(
    "ovelapp",
    "从左边的元件栏把元件拖到画布上,单击两个引脚连线。\n在画布空白处单击右键可以打开示例。");

QFont HintFont() {
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(13);
  return f;
}

// A press and release count as a click, and a press only starts a drag, beyond
// this many units of horizontal plus vertical travel.
constexpr int kDragThreshold = 4;
// How far from a drawn wire or a bend point a press still hits it (canvas units at
// 100 % and above; below, the same distance on the screen).
constexpr double kWireReach = 3.0;
constexpr int kHandleReach = 3;
// A drag this close to the view's edge scrolls by a step every other frame.
constexpr int kEdge = 12;
constexpr int kScrollStep = 12;

int Travel(QPoint a, QPoint b) {
  return (a - b).manhattanLength();
}

// The slider's rectangle on the canvas, when the component has one.
std::optional<QRect> SliderOf(const ovel::Component* c) {
  const ovel::HandOperated* hand = ovel::HandOf(c);
  if (!hand) return std::nullopt;
  const std::optional<ovel::Rect> r = hand->sliderRect();
  if (!r) return std::nullopt;
  return QRect(c->x + r->x, c->y + r->y, r->width, r->height);
}

QPoint AsQPoint(ovel::Point p) {
  return {p.x, p.y};
}

}  // namespace

SchematicCanvas::SchematicCanvas(ovel::Simulator& sim, QWidget* parent)
    : QAbstractScrollArea(parent), sim_(sim) {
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

QPoint SchematicCanvas::scroll() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

ovel::PointF SchematicCanvas::ToCanvasF(QPointF client) const {
  return {(client.x() + scroll().x()) / zoom_, (client.y() + scroll().y()) / zoom_};
}

ovel::Point SchematicCanvas::ToCanvas(QPoint client) const {
  if (zoom_ == 1.0) return {client.x() + scroll().x(), client.y() + scroll().y()};
  const ovel::PointF p = ToCanvasF(client);
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

QPoint SchematicCanvas::ToClient(ovel::Point p) const {
  return QPoint(static_cast<int>(std::lround(p.x * zoom_)),
                static_cast<int>(std::lround(p.y * zoom_))) -
         scroll();
}

QRect SchematicCanvas::ToClient(const QRect& canvasRect) const {
  if (zoom_ == 1.0) return canvasRect.translated(-scroll());
  const QRectF r(canvasRect.x() * zoom_, canvasRect.y() * zoom_, canvasRect.width() * zoom_,
                 canvasRect.height() * zoom_);
  return r.toAlignedRect().adjusted(-1, -1, 1, 1).translated(-scroll());
}

void SchematicCanvas::SetZoom(double factor, std::optional<QPoint> anchor) {
  factor = std::clamp(factor, kMinZoom, kMaxZoom);
  if (factor == zoom_) return;
  // The canvas point under the anchor (the view's centre by default) stays put.
  const QPoint at = anchor.value_or(viewport()->rect().center());
  const ovel::PointF fixed = ToCanvasF(at);
  zoom_ = factor;
  UpdateExtent();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(fixed.x * zoom_ - at.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(fixed.y * zoom_ - at.y())));
  viewport()->update();
  emit zoomChanged(zoom_);
}

void SchematicCanvas::ZoomStep(int steps, std::optional<QPoint> anchor) {
  // Steps of a quarter, landing on 100 % again on the way back.
  double factor = zoom_;
  for (int i = 0; i < std::abs(steps); ++i) factor = steps > 0 ? factor * 1.25 : factor / 1.25;
  if (std::abs(factor - 1.0) < 0.01) factor = 1.0;
  SetZoom(factor, anchor);
}

void SchematicCanvas::FitCircuit() {
  const QRect bounds = CircuitBounds().adjusted(-kFitMargin, -kFitMargin, kFitMargin, kFitMargin);
  const QSize v = viewport()->size();
  const double factor = std::min(static_cast<double>(v.width()) / bounds.width(),
                                 static_cast<double>(v.height()) / bounds.height());
  SetZoom(factor);
  const double z = zoom_;
  UpdateExtent();
  horizontalScrollBar()->setValue(static_cast<int>(std::floor(bounds.left() * z)));
  verticalScrollBar()->setValue(static_cast<int>(std::floor(bounds.top() * z)));
  viewport()->update();
}

void SchematicCanvas::ScrollIntoView(const QRect& canvasRect) {
  const QRect r = ToClient(canvasRect);
  const QRect view = viewport()->rect();
  if (view.contains(r)) return;
  horizontalScrollBar()->setValue(scroll().x() + r.left() -
                                  std::max(0, (view.width() - r.width()) / 2));
  verticalScrollBar()->setValue(scroll().y() + r.top() -
                                std::max(0, (view.height() - r.height()) / 2));
  viewport()->update();
}

QRect SchematicCanvas::ObjectRect(const CanvasObject& o) const {
  switch (o.kind) {
    case ObjectKind::Welcome:
      return welcome_.value_or(QRect());
    case ObjectKind::Body:
      return BodyRect(*o.comp);
    case ObjectKind::Slider:
      return SliderOf(o.comp).value_or(QRect());
    case ObjectKind::None:
      break;
  }
  return {};
}

CanvasObject SchematicCanvas::ObjectAt(QPoint client) const {
  const ovel::Point cp = ToCanvas(client);
  const QPoint p(cp.x, cp.y);
  // Later objects lie above earlier ones: the welcome box was created first, each
  // potentiometer's slider after its body.
  std::vector<CanvasObject> topFirst;
  const auto& comps = circuit().components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
    if (SliderOf(it->get())) topFirst.push_back({ObjectKind::Slider, it->get()});
    topFirst.push_back({ObjectKind::Body, it->get()});
  }
  if (welcome_) topFirst.push_back({ObjectKind::Welcome, nullptr});
  for (int grow : {0, 1})
    for (const CanvasObject& o : topFirst)
      if (ObjectRect(o).adjusted(-grow, -grow, grow, grow).contains(p)) return o;
  return {};
}

double SchematicCanvas::Reach(double units) const {
  return zoom_ < 1.0 ? units / zoom_ : units;
}

bool SchematicCanvas::Listed(ovel::PinRef pin) const {
  // The component is looked up by address before anything of it is read: a pin may
  // name a component that is gone.
  return pin.comp && circuit().IndexOf(pin.comp) >= 0 && pin.valid();
}

void SchematicCanvas::ForgetPins(bool replaced) {
  // The pins under the pointer and of the pending wire may belong to components that
  // are gone (after a replacement, even to new ones at the same address): the pending
  // pin stays only while its component is listed, the hovered pin is looked up again.
  if (replaced || !Listed(pendingPin_)) pendingPin_ = {};
  hoverPin_ = pointer_ ? circuit().FindPinAt(*pointer_) : ovel::PinRef{};
}

void SchematicCanvas::SetPendingPin(ovel::PinRef pin) {
  pendingPin_ = pin;
  viewport()->update();
}

void SchematicCanvas::ShowHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  emit hintChanged(hint_);
}

void SchematicCanvas::UpdatePointer(QPoint client) {
  const ovel::Point at = ToCanvas(client);
  emit cursorMoved(QPoint(at.x, at.y));
  const ovel::PinRef pin = circuit().FindPinAt(at);
  const bool followed = Listed(pendingPin_);  // the pending wire follows the pointer
  pointer_ = at;
  if (pin != hoverPin_ || followed) {
    hoverPin_ = pin;
    viewport()->update();
  }
}

int SchematicCanvas::WireAt(ovel::Point p) const {
  const auto& wires = circuit().wires();
  for (int i = static_cast<int>(wires.size()) - 1; i >= 0; --i) {
    const auto anchors = WireAnchors(wires[static_cast<size_t>(i)]);
    if (SegmentAt(RouteWire(anchors, wires[static_cast<size_t>(i)].style), p, Reach(kWireReach)))
      return i;
  }
  return -1;
}

std::optional<int> SchematicCanvas::SegmentOf(int wire, ovel::Point p) const {
  const auto& wires = circuit().wires();
  if (wire < 0 || static_cast<size_t>(wire) >= wires.size()) return std::nullopt;
  const ovel::Wire& w = wires[static_cast<size_t>(wire)];
  return SegmentAt(RouteWire(WireAnchors(w), w.style), p, Reach(kWireReach));
}

int SchematicCanvas::BendHandleAt(ovel::Point p) const {
  const int wire = selectedWire();
  if (wire < 0) return -1;
  const auto& bends = circuit().wires()[static_cast<size_t>(wire)].bends;
  for (size_t i = 0; i < bends.size(); ++i)
    if (std::abs(bends[i].x - p.x) <= Reach(kHandleReach) &&
        std::abs(bends[i].y - p.y) <= Reach(kHandleReach))
      return static_cast<int>(i);
  return -1;
}

unsigned SchematicCanvas::HitCodeAt(QPoint client) const {
  unsigned code = kHitNowhere;
  const CanvasObject o = ObjectAt(client);
  if (o) code |= kHitOnObject;
  if (o.kind == ObjectKind::Slider) code |= kHitOnSlider;
  const ovel::Point p = ToCanvas(client);
  if (WireAt(p) >= 0) code |= kHitOnConnection;
  if (BendHandleAt(p) >= 0) code |= kHitOnHandle;
  return code;
}

std::vector<ovel::Component*> SchematicCanvas::selectedBodies() const {
  return selection_.bodies();
}

void SchematicCanvas::SelectWire(int index) {
  selection_.OnlyWire(index);
  viewport()->update();
}

void SchematicCanvas::SelectObject(CanvasObject o) {
  selection_.Only(o);
  viewport()->update();
}

void SchematicCanvas::SelectAll() {
  selection_.All(circuit());
  viewport()->update();
}

void SchematicCanvas::ClearSelection() {
  SelectObject({});
}

void SchematicCanvas::ShowWelcome() {
  const QSize s = viewport()->size();
  welcome_ = QRect(10, 10, std::max(0, s.width() - 20), std::max(0, s.height() - 20));
  welcomeMoved_ = false;
  viewport()->update();
}

void SchematicCanvas::RemoveWelcome() {
  if (!welcome_) return;
  welcome_.reset();
  selection_.Remove({ObjectKind::Welcome, nullptr});
  if (pressObject_.kind == ObjectKind::Welcome) gesture_ = Gesture::None;
  UpdateExtent();
  viewport()->update();
}

void SchematicCanvas::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) viewport()->update();
}

void SchematicCanvas::RepaintComponent(const ovel::Component& c) {
  // Markers and labels reach a little outside the body.
  viewport()->update(ToClient(BodyRect(c).adjusted(-8, -8, 8, 8)));
}

void SchematicCanvas::RepaintPending() {
  for (const auto& c : circuit().components())
    if (c->needsRepaint) RepaintComponent(*c);
}

void SchematicCanvas::RepaintPendingNextFrame() {
  // The flags stay set until the body is painted, so the frame picks up every change
  // made since this call.
  if (!frameTimer_.isActive() && circuit().AnyRepaintPending()) frameTimer_.start();
}

void SchematicCanvas::CircuitChanged() {
  ForgetPins(true);
  selection_.CircuitReplaced(circuit());
  if (gesture_ != Gesture::None && pressObject_.kind != ObjectKind::Welcome) {
    if (gesture_ == Gesture::Moving || gesture_ == Gesture::MovingBend) emit dragEnd();
    gesture_ = Gesture::None;
  }
  UpdateExtent();
  viewport()->update();
}

void SchematicCanvas::ModelEdited() {
  ForgetPins(false);
  selection_.Prune(circuit());
  UpdateExtent();
  viewport()->update();
}

void SchematicCanvas::Refresh() {
  UpdateExtent();
  viewport()->update();
}

QRect SchematicCanvas::CircuitBounds() const {
  return ovelapp::CircuitBounds(circuit());
}

void SchematicCanvas::UpdateExtent() {
  QRect canvasBounds = CircuitBounds();
  if (welcome_) canvasBounds |= *welcome_;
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
  if (welcome_ && !welcomeMoved_) ShowWelcome();
  UpdateExtent();
}

// ---- painting --------------------------------------------------------------

void SchematicCanvas::paintEvent(QPaintEvent* e) {
  TimeMeter::Scope timed(paintMeter_);
  QPainter p(viewport());
  PaintScene(p, e->rect());
  // An empty canvas says how to begin, until the first part is placed.
  if (!welcome_ && circuit().size() == 0) {
    p.setFont(HintFont());
    p.setPen(QColor(110, 110, 110));
    p.drawText(viewport()->rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
               Tr(kStartHint));
  }
}

void SchematicCanvas::RenderTo(QImage& image) {
  QPainter p(&image);
  p.fillRect(image.rect(), viewport()->palette().color(QPalette::Base));
  PaintScene(p, image.rect());
}

void SchematicCanvas::PaintScene(QPainter& p, const QRect& clientClip) {
  p.save();
  p.translate(-scroll());
  QRect clip = clientClip.translated(scroll());
  if (zoom_ != 1.0) {
    // The drawing itself is scaled, so every zoom draws crisp vectors; 100 % stays
    // exactly the unscaled drawing.
    p.scale(zoom_, zoom_);
    clip = QRectF(clip.x() / zoom_, clip.y() / zoom_, clip.width() / zoom_, clip.height() / zoom_)
               .toAlignedRect()
               .adjusted(-1, -1, 1, 1);
  }
  if (welcome_ && welcome_->intersects(clip)) PaintWelcome(p);
  PaintCircuit(p, circuit(), clip);
  PaintSelection(p);
  p.restore();
}

void SchematicCanvas::PaintWelcome(QPainter& p) const {
  const QRect r = *welcome_;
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

void SchematicCanvas::PaintSelection(QPainter& p) const {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  auto handle = [&](QPoint c) { p.drawRect(QRect(c.x() - 2, c.y() - 2, 5, 5)); };
  for (const CanvasObject& o : selection_.objects()) {
    const QRect r = ObjectRect(o);
    for (QPoint c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                     QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                     QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())})
      handle(c);
  }
  const auto& wires = circuit().wires();
  for (int w : selection_.wires())
    if (w >= 0 && w < static_cast<int>(wires.size()))
      for (const ovel::Point& pt : WireAnchors(wires[static_cast<size_t>(w)])) handle(AsQPoint(pt));
  const int wire = selectedWire();
  if (wire >= 0 && selection_.bend() >= 0) {
    // The bend point the Delete key would remove: a ring around its handle.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::red, 1));
    const ovel::Point b =
        wires[static_cast<size_t>(wire)].bends[static_cast<size_t>(selection_.bend())];
    p.drawRect(QRect(b.x - 4, b.y - 4, 8, 8));
  }
  if (gesture_ == Gesture::Band) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(band_);
  }
  PaintWiringFeedback(p);
}

void SchematicCanvas::PaintWiringFeedback(QPainter& p) const {
  p.setBrush(Qt::NoBrush);
  auto mark = [&p](ovel::PinRef pin, const QColor& color) {
    const ovel::Point c = ovel::PinPoint(*pin.comp, pin.pin);
    p.setPen(QPen(color, 1));
    p.drawRect(QRect(c.x - 4, c.y - 4, 8, 8));
  };
  if (Listed(pendingPin_)) {
    // The wire to be made follows the pointer, routed as a new wire is (straight).
    if (pointer_) {
      const ovel::Point ends[] = {ovel::PinPoint(*pendingPin_.comp, pendingPin_.pin), *pointer_};
      const auto route = RouteWire(ends, ovel::LineStyle::Straight);
      QPolygon line;
      for (const ovel::Point& pt : route.points) line << AsQPoint(pt);
      p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
      p.drawPolyline(line);
    }
    mark(pendingPin_, Qt::red);
  }
  if (Listed(hoverPin_)) mark(hoverPin_, QColor(0, 120, 215));
}

// ---- mouse -----------------------------------------------------------------

void SchematicCanvas::PressLeft(Qt::KeyboardModifiers mods) {
  const bool toggle = mods & Qt::ControlModifier;
  const int bend = BendHandleAt(pressCanvas_);
  const int wire = WireAt(pressCanvas_);
  if (bend >= 0 && !toggle) {
    bendIndex_ = bend;
    selection_.SetBend(bend);
    gesture_ = Gesture::PendingBend;
    viewport()->update();
  } else if (pressObject_.kind == ObjectKind::Slider && !toggle) {
    SelectObject(pressObject_);  // a slider is no body: a double-click on it does nothing
    gesture_ = Gesture::Slider;
  } else if (wire >= 0) {
    if (toggle) {
      selection_.ToggleWire(wire);
      viewport()->update();
    } else if (wire == selectedWire()) {
      bendIndex_ = SegmentOf(wire, pressCanvas_).value_or(-1);
      if (bendIndex_ >= 0) gesture_ = Gesture::PendingInsert;
    } else {
      SelectWire(wire);
    }
  } else if (pressObject_) {
    if (toggle) {
      selection_.Toggle(pressObject_);
      viewport()->update();
      return;
    }
    // A press on a body of a larger selection keeps the selection, to drag it along.
    clickSelectsOne_ = selection_.Contains(pressObject_) &&
                       selection_.objects().size() + selection_.wires().size() > 1;
    if (!selection_.Contains(pressObject_)) SelectObject(pressObject_);
    if (welcome_) welcomeOrigin_ = welcome_->topLeft();
    gesture_ = Gesture::PendingMove;
  } else {
    if (!toggle) ClearSelection();
    bandAdds_ = toggle;
    band_ = QRect(AsQPoint(pressCanvas_), QSize(1, 1));
    gesture_ = Gesture::PendingBand;
  }
}

void SchematicCanvas::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  afterDoubleClick_ = false;
  swallowMenu_ = false;
  if (e->button() == Qt::RightButton && Listed(pendingPin_)) {
    // A right click cancels the pending wire; no menu comes with it.
    swallowMenu_ = true;
    emit wiringCancelled();
  }
  if (e->button() == Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    pressClient_ = pos;
    pressCanvas_ = ToCanvas(pos);
    pressObject_ = ObjectAt(pos);
    pressHit_ = HitCodeAt(pos);
    gesture_ = Gesture::None;
    clickSelectsOne_ = false;
    PressLeft(e->modifiers());
  }
  emit mouseDown(e->button(), e->modifiers(), pos);
}

void SchematicCanvas::BeginDrag(QPoint client) {
  if (gesture_ == Gesture::PendingBand) {
    gesture_ = Gesture::Band;
    return;
  }
  emit dragBegin();
  if (gesture_ == Gesture::PendingMove) {
    gesture_ = Gesture::Moving;
    return;
  }
  if (gesture_ == Gesture::PendingInsert) {
    // The new bend point goes into the pressed segment, between its two anchors.
    emit bendDragged(selectedWire(), bendIndex_, ToCanvas(client), true);
    selection_.SetBend(bendIndex_);
  }
  gesture_ = Gesture::MovingBend;
}

void SchematicCanvas::mouseMoveEvent(QMouseEvent* e) {
  UpdatePointer(e->position().toPoint());
  if (!(e->buttons() & Qt::LeftButton) || gesture_ == Gesture::None) return;
  DragTo(e->position().toPoint());
}

void SchematicCanvas::DragTo(QPoint client) {
  // While something is being moved the pointer counts as confined to the canvas.
  const QRect area = viewport()->rect();
  const QPoint pos(std::clamp(client.x(), area.left(), area.right()),
                   std::clamp(client.y(), area.top(), area.bottom()));
  const ovel::Point cp = ToCanvas(pos);

  if (gesture_ == Gesture::Slider) {
    ovel::Component* body = pressObject_.comp;
    const ovel::PointF at = ToCanvasF(pos);
    emit sliderDragged(body, {at.x - body->x, at.y - body->y});
    return;
  }
  if (gesture_ == Gesture::PendingMove || gesture_ == Gesture::PendingBend ||
      gesture_ == Gesture::PendingInsert || gesture_ == Gesture::PendingBand) {
    if (Travel(pos, pressClient_) <= kDragThreshold) return;
    BeginDrag(pos);
  }
  if (gesture_ == Gesture::Moving) {
    const ovel::Point delta{cp.x - pressCanvas_.x, cp.y - pressCanvas_.y};
    if (welcome_ && selection_.Contains(CanvasObject{ObjectKind::Welcome, nullptr})) {
      welcome_->moveTopLeft(welcomeOrigin_ + AsQPoint(delta));
      welcomeMoved_ = true;
    }
    emit bodiesDragged(delta);
  } else if (gesture_ == Gesture::MovingBend && selectedWire() >= 0) {
    emit bendDragged(selectedWire(), bendIndex_, cp, false);
  } else if (gesture_ == Gesture::Band) {
    // Both corners included, whichever way the band was drawn.
    band_ = QRect(QPoint(std::min(pressCanvas_.x, cp.x), std::min(pressCanvas_.y, cp.y)),
                  QPoint(std::max(pressCanvas_.x, cp.x), std::max(pressCanvas_.y, cp.y)));
  }
  // Near the view's edge a drag scrolls on its own.
  dragPointer_ = client;
  const bool nearEdge = !area.adjusted(kEdge, kEdge, -kEdge, -kEdge).contains(client);
  if (nearEdge && !autoScroll_.isActive())
    autoScroll_.start();
  else if (!nearEdge)
    autoScroll_.stop();
  viewport()->update();
}

void SchematicCanvas::AutoScroll() {
  if (gesture_ != Gesture::Moving && gesture_ != Gesture::MovingBend && gesture_ != Gesture::Band) {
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
  h->setRange(std::min(h->minimum(), h->value() + dx), std::max(h->maximum(), h->value() + dx));
  v->setRange(std::min(v->minimum(), v->value() + dy), std::max(v->maximum(), v->value() + dy));
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
  DragTo(dragPointer_);
}

void SchematicCanvas::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const bool isClick = Travel(pos, pressClient_) <= kDragThreshold;
  if (e->button() == Qt::LeftButton && gesture_ != Gesture::None) {
    autoScroll_.stop();
    const Gesture g = std::exchange(gesture_, Gesture::None);
    if (g == Gesture::Moving || g == Gesture::MovingBend) {
      UpdateExtent();
      emit dragEnd();
    } else if (g == Gesture::Band) {
      selection_.Band(band_, circuit(), bandAdds_);
    } else if (g == Gesture::PendingMove && clickSelectsOne_ && isClick) {
      SelectObject(pressObject_);
    }
    viewport()->update();
  }
  const bool endsDoubleClick = std::exchange(afterDoubleClick_, false);
  // A Ctrl+click only adds to or takes from the selection: it works no device.
  const bool selecting = e->modifiers() & Qt::ControlModifier;
  if (e->button() == Qt::LeftButton && !endsDoubleClick && !selecting && isClick &&
      (pressHit_ & kHitOnObject) && ObjectAt(pos) == pressObject_ && HitCodeAt(pos) == pressHit_)
    emit itemClicked(pressObject_, pos);
  emit mouseUp(e->button(), e->modifiers(), pos);
}

void SchematicCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
  // The press of the second click has already been handled (and selected the item
  // under the pointer); only the double-click itself is left.
  // Its release is no click of its own: a double-click on an instrument must not
  // schedule the instrument's window again.
  if (e->button() != Qt::LeftButton) return;
  afterDoubleClick_ = true;
  emit doubleClicked(e->position().toPoint());
}

void SchematicCanvas::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::SelectAll)) {
    SelectAll();
  } else if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
    emit deletePressed();
  } else if (e->modifiers() & Qt::ControlModifier &&
             (e->key() == Qt::Key_Equal || e->key() == Qt::Key_Plus)) {
    ZoomStep(1);
  } else if (e->modifiers() & Qt::ControlModifier && e->key() == Qt::Key_Minus) {
    ZoomStep(-1);
  } else if (e->modifiers() & Qt::ControlModifier && e->key() == Qt::Key_0) {
    SetZoom(1.0);
  } else if (e->key() == Qt::Key_Home && !(e->modifiers() & Qt::ControlModifier)) {
    FitCircuit();
  } else if (e->key() == Qt::Key_Escape) {
    if (gesture_ == Gesture::Band || gesture_ == Gesture::PendingBand) gesture_ = Gesture::None;
    ClearSelection();
    emit escapePressed();
  } else {
    QAbstractScrollArea::keyPressEvent(e);
  }
}

void SchematicCanvas::wheelEvent(QWheelEvent* e) {
  if (!(e->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(e);
    return;
  }
  // Ctrl+wheel zooms around the pointer, one step per notch.
  wheelAngle_ += e->angleDelta().y();
  const int steps = wheelAngle_ / 120;
  wheelAngle_ -= steps * 120;
  if (steps != 0) ZoomStep(steps, e->position().toPoint());
  e->accept();
}

void SchematicCanvas::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasFormat(QString::fromLatin1(kPaletteItemMime))) e->acceptProposedAction();
}

void SchematicCanvas::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasFormat(QString::fromLatin1(kPaletteItemMime))) e->acceptProposedAction();
}

void SchematicCanvas::dropEvent(QDropEvent* e) {
  const QByteArray carried = e->mimeData()->data(QString::fromLatin1(kPaletteItemMime));
  bool ok = false;
  const int item = carried.toInt(&ok);
  if (!ok) return;
  e->acceptProposedAction();
  emit paletteItemDropped(item, ToCanvas(e->position().toPoint()));
}

bool SchematicCanvas::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ContextMenu && std::exchange(swallowMenu_, false)) {
    e->accept();
    return true;
  }
  if (e->type() == QEvent::Leave) {
    pointer_.reset();
    hoverPin_ = {};
    viewport()->update();
  }
  return QAbstractScrollArea::viewportEvent(e);
}

}  // namespace ovelapp
