#include "schematic/canvas.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "circuit/input_devices.h"
#include "schematic/circuit_painting.h"
#include "schematic/slider_geometry.h"
#include "schematic/wire_route.h"
#include "shell/texts.h"

namespace ovelapp {
namespace {

// A press and release count as a click, and a press only starts a drag, beyond
// this many units of horizontal plus vertical travel.
constexpr int kDragThreshold = 4;
// How far from a drawn wire or a bend point a press still hits it.
constexpr double kWireReach = 3.0;
constexpr int kHandleReach = 3;

int Travel(QPoint a, QPoint b) {
  return (a - b).manhattanLength();
}

QRect BodyRect(const ovel::Component& c) {
  return {c.x, c.y, c.bodyWidth, c.bodyHeight};
}

const ovel::TSimuResistance* AsPot(const ovel::Component* c) {
  return c && c->type() == ovel::OwnerType::Resistance
             ? static_cast<const ovel::TSimuResistance*>(c)
             : nullptr;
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
  frameTimer_.setSingleShot(true);
  frameTimer_.setInterval(kFrameMs);
  connect(&frameTimer_, &QTimer::timeout, this, &SchematicCanvas::RepaintPending);
  UpdateExtent();
}

ovel::Point SchematicCanvas::ToCanvas(QPoint client) const {
  return {client.x() + horizontalScrollBar()->value(), client.y() + verticalScrollBar()->value()};
}

QPoint SchematicCanvas::ToClient(ovel::Point p) const {
  return {p.x - horizontalScrollBar()->value(), p.y - verticalScrollBar()->value()};
}

QRect SchematicCanvas::ObjectRect(const CanvasObject& o) const {
  switch (o.kind) {
    case ObjectKind::Welcome:
      return welcome_.value_or(QRect());
    case ObjectKind::Body:
      return BodyRect(*o.comp);
    case ObjectKind::Slider:
      return SliderRect(*AsPot(o.comp));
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
    if (AsPot(it->get())) topFirst.push_back({ObjectKind::Slider, it->get()});
    topFirst.push_back({ObjectKind::Body, it->get()});
  }
  if (welcome_) topFirst.push_back({ObjectKind::Welcome, nullptr});
  for (int grow : {0, 1})
    for (const CanvasObject& o : topFirst)
      if (ObjectRect(o).adjusted(-grow, -grow, grow, grow).contains(p)) return o;
  return {};
}

int SchematicCanvas::WireAt(ovel::Point p) const {
  const auto& wires = circuit().wires();
  for (int i = static_cast<int>(wires.size()) - 1; i >= 0; --i) {
    const auto anchors = WireAnchors(wires[static_cast<size_t>(i)]);
    if (SegmentAt(RouteWire(anchors, wires[static_cast<size_t>(i)].style), p, kWireReach)) return i;
  }
  return -1;
}

int SchematicCanvas::BendHandleAt(ovel::Point p) const {
  if (selectedWire_ < 0) return -1;
  const auto& bends = circuit().wires()[static_cast<size_t>(selectedWire_)].bends;
  for (size_t i = 0; i < bends.size(); ++i)
    if (std::abs(bends[i].x - p.x) <= kHandleReach && std::abs(bends[i].y - p.y) <= kHandleReach)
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

void SchematicCanvas::SelectWire(int index) {
  selected_ = {};
  selectedWire_ = index;
  viewport()->update();
}

void SchematicCanvas::SelectObject(CanvasObject o) {
  selected_ = o;
  selectedWire_ = -1;
  viewport()->update();
}

void SchematicCanvas::ClearSelection() {
  SelectObject({});
}

void SchematicCanvas::ShowWelcome() {
  const QSize s = viewport()->size();
  welcome_ = QRect(10, 10, std::max(0, s.width() - 20), std::max(0, s.height() - 20));
  welcomeSized_ = isVisible();
  viewport()->update();
}

void SchematicCanvas::RemoveWelcome() {
  if (!welcome_) return;
  welcome_.reset();
  if (selected_.kind == ObjectKind::Welcome) selected_ = {};
  if (pressObject_.kind == ObjectKind::Welcome) gesture_ = Gesture::None;
  UpdateExtent();
  viewport()->update();
}

void SchematicCanvas::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) viewport()->update();
}

void SchematicCanvas::RepaintComponent(const ovel::Component& c) {
  QRect r = BodyRect(c).adjusted(-8, -8, 8, 8);  // markers and labels reach a little outside
  r.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  viewport()->update(r);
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
  selected_ = selected_.kind == ObjectKind::Welcome ? selected_ : CanvasObject{};
  selectedWire_ = -1;
  if (gesture_ != Gesture::None && pressObject_.kind != ObjectKind::Welcome) {
    if (gesture_ == Gesture::Moving || gesture_ == Gesture::MovingBend) emit dragEnd();
    gesture_ = Gesture::None;
  }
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
  QRect bounds = CircuitBounds();
  if (welcome_) bounds |= *welcome_;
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
  // The greeting fills the canvas as laid out when the window first appears.
  if (welcome_ && !welcomeSized_ && isVisible()) ShowWelcome();
  UpdateExtent();
}

// ---- painting --------------------------------------------------------------

void SchematicCanvas::paintEvent(QPaintEvent* e) {
  TimeMeter::Scope timed(paintMeter_);
  QPainter p(viewport());
  PaintScene(p, e->rect());
}

void SchematicCanvas::RenderTo(QImage& image) {
  QPainter p(&image);
  p.fillRect(image.rect(), viewport()->palette().color(QPalette::Base));
  PaintScene(p, image.rect());
}

void SchematicCanvas::PaintScene(QPainter& p, const QRect& clientClip) {
  p.save();
  p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  const QRect clip =
      clientClip.translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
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
}

void SchematicCanvas::PaintSelection(QPainter& p) const {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  auto handle = [&](QPoint c) { p.drawRect(QRect(c.x() - 2, c.y() - 2, 5, 5)); };
  if (selected_) {
    const QRect r = ObjectRect(selected_);
    for (QPoint c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                     QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                     QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())})
      handle(c);
  }
  if (selectedWire_ >= 0) {
    for (const ovel::Point& pt : WireAnchors(circuit().wires()[static_cast<size_t>(selectedWire_)]))
      handle({pt.x, pt.y});
  }
}

// ---- mouse -----------------------------------------------------------------

void SchematicCanvas::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  afterDoubleClick_ = false;
  if (e->button() == Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    pressClient_ = pos;
    pressCanvas_ = ToCanvas(pos);
    pressObject_ = ObjectAt(pos);
    pressHit_ = HitCodeAt(pos);
    gesture_ = Gesture::None;
    const int bend = BendHandleAt(pressCanvas_);
    const int wire = WireAt(pressCanvas_);
    if (bend >= 0) {
      bendIndex_ = bend;
      gesture_ = Gesture::PendingBend;
    } else if (pressObject_.kind == ObjectKind::Slider) {
      SelectObject(pressObject_);  // a slider is no body: a double-click on it does nothing
      gesture_ = Gesture::Slider;
    } else if (wire >= 0) {
      if (wire == selectedWire_) {
        const auto& w = circuit().wires()[static_cast<size_t>(wire)];
        bendIndex_ =
            SegmentAt(RouteWire(WireAnchors(w), w.style), pressCanvas_, kWireReach).value_or(-1);
        if (bendIndex_ >= 0) gesture_ = Gesture::PendingInsert;
      } else {
        SelectWire(wire);
      }
    } else if (pressObject_) {
      SelectObject(pressObject_);
      objectOrigin_ = ObjectRect(pressObject_).topLeft();
      gesture_ = Gesture::PendingMove;
    } else {
      ClearSelection();
    }
  }
  emit mouseDown(e->button(), e->modifiers(), pos);
}

void SchematicCanvas::BeginDrag(QPoint client) {
  emit dragBegin();
  if (gesture_ == Gesture::PendingMove) {
    gesture_ = Gesture::Moving;
    return;
  }
  if (gesture_ == Gesture::PendingInsert) {
    // The new bend point goes into the pressed segment, between its two anchors.
    auto& bends = circuit().wireBends(static_cast<size_t>(selectedWire_));
    const ovel::Point p = ToCanvas(client);
    bends.insert(bends.begin() + bendIndex_, p);
  }
  gesture_ = Gesture::MovingBend;
}

void SchematicCanvas::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton) || gesture_ == Gesture::None) return;
  // While something is being moved the pointer counts as confined to the canvas.
  const QRect area = viewport()->rect();
  const QPoint pos(std::clamp(e->position().toPoint().x(), area.left(), area.right()),
                   std::clamp(e->position().toPoint().y(), area.top(), area.bottom()));
  const ovel::Point cp = ToCanvas(pos);

  if (gesture_ == Gesture::Slider) {
    auto* pot = static_cast<ovel::TSimuResistance*>(pressObject_.comp);
    pot->SetPosition(SliderPositionAt(*pot, QPointF(cp.x, cp.y)));
    RepaintComponent(*pot);
    return;
  }
  if (gesture_ == Gesture::PendingMove || gesture_ == Gesture::PendingBend ||
      gesture_ == Gesture::PendingInsert) {
    if (Travel(pos, pressClient_) <= kDragThreshold) return;
    BeginDrag(pos);
  }
  if (gesture_ == Gesture::Moving) {
    const QPoint corner = objectOrigin_ + QPoint(cp.x - pressCanvas_.x, cp.y - pressCanvas_.y);
    if (pressObject_.kind == ObjectKind::Welcome && welcome_) {
      welcome_->moveTopLeft(corner);
    } else if (pressObject_.comp) {
      // Pins (and the slider) are placed relative to the body, so they follow it.
      pressObject_.comp->x = corner.x();
      pressObject_.comp->y = corner.y();
    }
  } else if (gesture_ == Gesture::MovingBend && selectedWire_ >= 0) {
    auto& bends = circuit().wireBends(static_cast<size_t>(selectedWire_));
    if (bendIndex_ >= 0 && bendIndex_ < static_cast<int>(bends.size()))
      bends[static_cast<size_t>(bendIndex_)] = cp;
  }
  viewport()->update();
}

void SchematicCanvas::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (e->button() == Qt::LeftButton && gesture_ != Gesture::None) {
    const Gesture g = gesture_;
    gesture_ = Gesture::None;
    if (g == Gesture::Moving || g == Gesture::MovingBend) {
      UpdateExtent();
      emit dragEnd();
    }
  }
  const bool endsDoubleClick = std::exchange(afterDoubleClick_, false);
  if (e->button() == Qt::LeftButton && !endsDoubleClick &&
      Travel(pos, pressClient_) <= kDragThreshold && (pressHit_ & kHitOnObject) &&
      ObjectAt(pos) == pressObject_ && HitCodeAt(pos) == pressHit_)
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

}  // namespace ovelapp
