/*
 * Turns pointer events, keys, menu choices and answered questions into selection changes, view
 * changes and edits of the circuit, and reports each outcome as a Response of change flags and
 * requests for the front. A left press picks a gesture, usually a pending one; moving past the
 * drag threshold makes it a real drag, and the release finishes it. Edits reach the circuit as
 * Change objects given to the history through Push(), except drags, which alter the layout live
 * and hand over one finished change at the end. Afterwards the pins and the selection are checked
 * against the circuit, since both can name parts that are gone. A generation number, raised when
 * the circuit is replaced, tells old menu targets and drags from current ones.
 */
#include "edit/editor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "edit/changes.h"
#include "kinds/registry.h"
#include "render/circuit_painting.h"
#include "render/wire_route.h"

namespace ovel::edit {
namespace {

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
Point Rounded(PointF p) {
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// The distance is the sum of both axes, not the straight line: from (0,0) to (3,4) it is 7, not 5.
// The drag threshold is measured this way for drags and clicks alike.
int Travel(Point a, Point b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Devices and wiring react to this press only; with Shift, Ctrl or Alt held the left button is
// left to the selection.
bool PlainLeft(const PointerEvent& e) {
  return e.button == Button::Left && !(e.modifiers & (kShift | kCtrl | kAlt));
}

Point Shifted(Point p, Point by) {
  return {p.x + by.x, p.y + by.y};
}

// The body under a canvas point, its handling, and the point relative to the body.
struct BodyHit {
  // Null when no body lies under the point; the other two members then mean nothing.
  Component* body = nullptr;
  // Null also for a body that cannot be worked by hand, so callers test this one before using the
  // hit.
  HandOperated* hand = nullptr;
  Point at;
};

BodyHit BodyAt(const HitTest& hits, Point p) {
  const Object o = hits.ObjectAt(p);
  if (!o.isBody()) return {};
  return {o.comp, HandOf(o.comp), {p.x - o.comp->x, p.y - o.comp->y}};
}

// The far edges are compared as coordinates and turned back into a size at the end: {0,0,1,1} with
// {-5,10,20,10} has right edge 15 and bottom edge 20, which gives {-5,0,20,20}.
Rect United(const Rect& a, const Rect& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

// The switch has no default, so a compiler can warn about an action without a name; the empty
// string after it covers values outside the enumeration.
const char* MenuActionName(MenuAction action) {
  switch (action) {
    case MenuAction::WireStyle:
      return "ActionWireStyle";
    case MenuAction::AddBend:
      return "ActionAddBend";
    case MenuAction::DeleteWire:
      return "ActionDeleteWire";
    case MenuAction::DeleteComponent:
      return "ActionDeleteComponent";
    case MenuAction::ShowComponent:
      return "ActionShowComponent";
    case MenuAction::Fit:
      return "ActionFit";
    case MenuAction::Zoom100:
      return "ActionZoom100";
    case MenuAction::SelectAll:
      return "ActionSelectAll";
  }
  return "";
}

// The history is kept by address and must outlive the editor. hadMcu_ starts from the circuit as
// it is, so that the first history step reports a removed MCU only if there was one.
Editor::Editor(Simulator& sim, History& history)
    : sim_(sim), history_(&history), hadMcu_(sim.circuit().mcu() != nullptr) {}

// A pending band already has a 1 by 1 rectangle, but it is not given out until the pointer has
// passed the threshold.
std::optional<Rect> Editor::band() const {
  if (gesture_ == Gesture::Band) return band_;
  return std::nullopt;
}

// Only drags that have really begun count; a pending gesture or a slider does not scroll the view.
bool Editor::scrollsAtEdges() const {
  return gesture_ == Gesture::Moving || gesture_ == Gesture::MovingBend ||
         gesture_ == Gesture::Band;
}

// Reading the flag also clears it, so one cancelled wire holds back one menu event at most.
bool Editor::TakeSwallowedMenu() {
  return std::exchange(swallowMenu_, false);
}

// ---- pointer ------------------------------------------------------------------

Response Editor::Pointer(const PointerEvent& e) {
  Response r;
  switch (e.kind) {
    case PointerEvent::Kind::Press:
      Press(e, r);
      break;
    case PointerEvent::Kind::Move:
      Move(e, r);
      break;
    case PointerEvent::Kind::Release:
      Release(e, r);
      break;
    case PointerEvent::Kind::Double:
      // Its release is no click of its own: a double-click on an instrument must not
      // schedule the instrument's window again.
      if (e.button != Button::Left) break;
      // The coming release takes this flag back in Release(), and the next press clears it in case
      // that release did not arrive.
      afterDoubleClick_ = true;
      DoubleClick(r);
      break;
    case PointerEvent::Kind::Wheel:
      Wheel(e, r);
      break;
    case PointerEvent::Kind::Leave:
      // Without a pointer position Overlay() stops drawing the pending wire, while its starting
      // pin stays marked.
      pointer_.reset();
      hoverPin_ = {};
      r.changed |= kChangedOverlay;
      break;
    case PointerEvent::Kind::Menu:
      if (TakeSwallowedMenu()) break;
      r.requests.push_back(Request::Of(Request::Kind::Menu));
      r.requests.back().screen = e.screen;
      // Building the menu also selects the wire or body under the pointer, which is why the
      // selection flag follows.
      r.requests.back().menu = MenuAt(e.screen);
      r.changed |= kChangedSelection;
      break;
  }
  return r;
}

void Editor::Press(const PointerEvent& e, Response& r) {
  afterDoubleClick_ = false;
  swallowMenu_ = false;
  if (e.button == Button::Right && Listed(wiring_.pending())) {
    // A right click cancels the pending wire; no menu comes with it.
    swallowMenu_ = true;
    r.changed |= CancelWiring().changed;
  }
  if (e.button == Button::Left) {
    // The press is kept in both coordinate systems: the screen point measures the drag threshold
    // whatever the zoom, the canvas point is the origin of every drag offset. The object and hit
    // code found here are compared again at the release to decide whether it was a click.
    pressScreen_ = Rounded(e.screen);
    pressCanvas_ = view_.ToCanvas(e.screen);
    pressObject_ = hits().ObjectAt(pressCanvas_);
    pressHit_ = hits().HitCodeAt(pressCanvas_);
    gesture_ = Gesture::None;
    clickSelectsOne_ = false;
    PressLeft(e.modifiers, r);
  }
  // This comes after the selection work and for every button; PressDevice() itself turns away all
  // but a plain left press.
  PressDevice(e, r);
}

// The order of the tests is the priority where things overlap: bend handle, slider, wire, object,
// then empty canvas. With Ctrl held the first two are passed over, so the press falls through to
// toggling the wire or object there, or to a band that adds to the selection.
void Editor::PressLeft(unsigned mods, Response& r) {
  const bool toggle = mods & kCtrl;
  const HitTest h = hits();
  const int bend = h.BendHandleAt(pressCanvas_);
  const int wire = h.WireAt(pressCanvas_);
  r.changed |= kChangedSelection;
  if (bend >= 0 && !toggle) {
    bendIndex_ = bend;
    selection_.SetBend(bend);
    gesture_ = Gesture::PendingBend;
  } else if (pressObject_.kind == ObjectKind::Slider && !toggle) {
    selection_.Only(pressObject_);  // a slider is no body: a double-click on it does nothing
    gesture_ = Gesture::Slider;
  } else if (wire >= 0) {
    if (toggle) {
      selection_.ToggleWire(wire);
    } else if (wire == selection_.singleWire()) {
      // Only a wire that was already selected alone can get a new bend point by dragging; the
      // first press merely selects it. The segment number doubles as the insert position: with
      // bends A and B, segment 1 lies between them and a new point at index 1 lands there.
      bendIndex_ = h.SegmentOf(wire, pressCanvas_).value_or(-1);
      if (bendIndex_ >= 0) gesture_ = Gesture::PendingInsert;
    } else {
      selection_.OnlyWire(wire);
    }
  } else if (pressObject_) {
    if (toggle) {
      selection_.Toggle(pressObject_);
      return;
    }
    // A press on a body of a larger selection keeps the selection, to drag it along.
    clickSelectsOne_ = selection_.Contains(pressObject_) &&
                       selection_.objects().size() + selection_.wires().size() > 1;
    if (!selection_.Contains(pressObject_)) selection_.Only(pressObject_);
    // The greeting box is not part of the circuit, so StartDrag() does not record its place; it is
    // noted here instead.
    if (welcome_) welcomeOrigin_ = {welcome_->x, welcome_->y};
    gesture_ = Gesture::PendingMove;
  } else {
    if (!toggle) selection_.Only({});
    bandAdds_ = toggle;
    band_ = {pressCanvas_.x, pressCanvas_.y, 1, 1};
    gesture_ = Gesture::PendingBand;
  }
}

void Editor::PressDevice(const PointerEvent& e, Response& r) {
  if (!PlainLeft(e)) return;
  const Point p = view_.ToCanvas(e.screen);
  // The device gets its press at once, before it is known whether a click or a drag follows. Its
  // coordinates are relative to the body's corner.
  const BodyHit hit = BodyAt(hits(), p);
  if (!hit.hand) return;
  // A press on a wire that crosses a device belongs to the wire, one on a pin to wiring.
  if (hits().HitCodeAt(p) & kHitOnConnection) return;
  if (circuit().FindPinAt(p).valid()) return;
  hit.hand->Press(hit.at);
  r.changed |= kChangedDevices;
}

void Editor::Move(const PointerEvent& e, Response& r) {
  const Point at = view_.ToCanvas(e.screen);
  const PinRef pin = circuit().FindPinAt(at);
  // Taken from the pending wire so that each move redraws it; otherwise the overlay changes only
  // when the pointer enters or leaves a pin.
  const bool followed = Listed(wiring_.pending());  // the pending wire follows the pointer
  pointer_ = at;
  if (pin != hoverPin_ || followed) {
    hoverPin_ = pin;
    r.changed |= kChangedOverlay;
  }
  if (!e.held || gesture_ == Gesture::None) return;
  DragTo(e.screen, r);
}

void Editor::DragTo(PointF screen, Response& r) {
  // While something is being moved the pointer counts as confined to the view.
  const Point raw = Rounded(screen);
  // A view 800 wide allows 0 to 799. The inner max keeps the upper limit at 0 for a view without
  // size, because std::clamp requires that the limits are not reversed.
  const Point pos{std::clamp(raw.x, 0, std::max(0, static_cast<int>(view_.size().x) - 1)),
                  std::clamp(raw.y, 0, std::max(0, static_cast<int>(view_.size().y) - 1))};
  const PointF posF{static_cast<double>(pos.x), static_cast<double>(pos.y)};
  const Point cp = view_.ToCanvas(posF);

  if (gesture_ == Gesture::Slider) {
    Component* body = pressObject_.comp;
    // The body may have left the circuit since the press, so it is looked up by address before
    // anything of it is read.
    if (circuit().IndexOf(body) < 0) return;
    // The slider takes the unrounded canvas position, which keeps steps finer than one canvas unit
    // when zoomed in.
    const PointF at = view_.ToCanvasF(posF);
    if (HandOperated* hand = HandOf(body)) hand->SlideTo({at.x - body->x, at.y - body->y});
    r.changed |= kChangedDevices;
    return;
  }
  if (gesture_ == Gesture::PendingMove || gesture_ == Gesture::PendingBend ||
      gesture_ == Gesture::PendingInsert || gesture_ == Gesture::PendingBand) {
    // Up to the threshold nothing moves. Once it is passed BeginDrag() replaces the pending
    // gesture, so coming back near the press point no longer stops the drag.
    if (Travel(pos, pressScreen_) <= kDragThreshold) return;
    BeginDrag(posF, r);
  }
  if (gesture_ == Gesture::Moving) {
    // The offset is counted from the press and added to the recorded starting places, not to the
    // current ones, so repeated moves do not add up. A body from (10,10), pressed at (100,100)
    // with the pointer now at (130,90), goes to (40,0).
    const Point delta{cp.x - pressCanvas_.x, cp.y - pressCanvas_.y};
    if (welcome_ && selection_.Contains(Object{ObjectKind::Welcome, nullptr})) {
      welcome_->x = welcomeOrigin_.x + delta.x;
      welcome_->y = welcomeOrigin_.y + delta.y;
      welcomeMoved_ = true;
    }
    if (dragging_) {
      // The recorded indices are checked each time, since the circuit may have changed size during
      // the drag.
      for (size_t i : dragBodies_)
        if (i < circuit().size() && i < dragFrom_.size())
          circuit().Move(i, Shifted(dragFrom_[i], delta));
      for (size_t w : dragWires_) {
        if (w >= circuit().wires().size() || w >= bendsFrom_.size()) continue;
        std::vector<Point> bends = bendsFrom_[w];
        for (Point& p : bends) p = Shifted(p, delta);
        circuit().SetWireBends(w, std::move(bends));
      }
    }
    r.changed |= kChangedLayout;
  } else if (gesture_ == Gesture::MovingBend && selection_.singleWire() >= 0) {
    const size_t wire = static_cast<size_t>(selection_.singleWire());
    if (wire < circuit().wires().size() && bendIndex_ >= 0) {
      // The circuit takes a wire's bends as a whole list, so a copy is altered and set back; the
      // point follows the pointer itself, not an offset.
      std::vector<Point> bends = circuit().wires()[wire].bends;
      if (static_cast<size_t>(bendIndex_) < bends.size())
        bends[static_cast<size_t>(bendIndex_)] = cp;
      circuit().SetWireBends(wire, std::move(bends));
    }
    r.changed |= kChangedLayout;
  } else if (gesture_ == Gesture::Band) {
    // Both corners included, whichever way the band was drawn.
    const int left = std::min(pressCanvas_.x, cp.x), top = std::min(pressCanvas_.y, cp.y);
    // The added 1 makes both end points part of the band: pressed at (10,10) with the pointer at
    // (7,12), it is {7,10,4,3}.
    band_ = {left, top, std::max(pressCanvas_.x, cp.x) - left + 1,
             std::max(pressCanvas_.y, cp.y) - top + 1};
  }
  r.changed |= kChangedOverlay;
}

void Editor::BeginDrag(PointF screen, Response& r) {
  // A band changes nothing in the circuit, so it neither records the layout nor locks the history.
  if (gesture_ == Gesture::PendingBand) {
    gesture_ = Gesture::Band;
    return;
  }
  // The layout must be recorded before a new bend point goes in. EndDrag() then sees the wire
  // without it as the old state, and one undo takes away both the point and its movement.
  StartDrag(r);
  if (gesture_ == Gesture::PendingMove) {
    gesture_ = Gesture::Moving;
    return;
  }
  const int wire = selection_.singleWire();
  if (gesture_ == Gesture::PendingInsert && wire >= 0 &&
      static_cast<size_t>(wire) < circuit().wires().size()) {
    // The new bend point goes into the pressed segment, between its two anchors.
    std::vector<Point> bends = circuit().wires()[static_cast<size_t>(wire)].bends;
    // An index equal to the size is valid: it puts the point last, before the wire's end. A wire
    // without bends has only segment 0 and takes its first point there.
    if (bendIndex_ >= 0 && static_cast<size_t>(bendIndex_) <= bends.size()) {
      bends.insert(bends.begin() + bendIndex_, view_.ToCanvas(screen));
      circuit().SetWireBends(static_cast<size_t>(wire), std::move(bends));
    }
    selection_.SetBend(bendIndex_);
  }
  gesture_ = Gesture::MovingBend;
}

void Editor::Release(const PointerEvent& e, Response& r) {
  const Point pos = Rounded(e.screen);
  const Point cp = view_.ToCanvas(e.screen);
  const bool isClick = Travel(pos, pressScreen_) <= kDragThreshold;
  if (e.button == Button::Left && gesture_ != Gesture::None) {
    // The gesture is cleared before the drag is finished, so nothing called from here still sees a
    // drag going on.
    const Gesture g = std::exchange(gesture_, Gesture::None);
    if (g == Gesture::Moving || g == Gesture::MovingBend) {
      EndDrag(r);
    } else if (g == Gesture::Band) {
      selection_.Band(band_, circuit(), bandAdds_);
      r.changed |= kChangedSelection;
    } else if (g == Gesture::PendingMove && clickSelectsOne_ && isClick) {
      // A plain click on one member of a larger selection narrows it to that member. This waits
      // for the release because the press could have been the start of dragging them all.
      selection_.Only(pressObject_);
      r.changed |= kChangedSelection;
    }
    r.changed |= kChangedOverlay;
  }
  const bool endsDoubleClick = std::exchange(afterDoubleClick_, false);
  // A Ctrl+click only adds to or takes from the selection: it works no device.
  const bool selecting = e.modifiers & kCtrl;
  // A click needs the same object and the same hit code at both ends, so pressing one part of a
  // device and letting go over another does not count. The release still goes on to
  // ReleaseDevice() below.
  if (e.button == Button::Left && !endsDoubleClick && !selecting && isClick &&
      (pressHit_ & kHitOnObject) && hits().ObjectAt(cp) == pressObject_ &&
      hits().HitCodeAt(cp) == pressHit_)
    ClickItem(pressObject_, cp, r);
  ReleaseDevice(e, r);
}

void Editor::ClickItem(const Object& o, Point p, Response& r) {
  if (!o.isBody() || circuit().IndexOf(o.comp) < 0) return;
  HandOperated* hand = HandOf(o.comp);
  if (!hand) return;
  // A click on one of the device's pins is a wiring click: it neither works the device
  // (a toggle switch keeps its position) nor opens its window.
  if (circuit().FindPinAt(p).valid()) return;
  const DeviceWindow window = hand->Click({p.x - o.comp->x, p.y - o.comp->y});
  r.changed |= kChangedDevices;
  if (window == DeviceWindow::None) return;
  Request q = Request::Of(Request::Kind::ScheduleWindow);
  q.window = window;
  r.requests.push_back(std::move(q));
}

void Editor::ReleaseDevice(const PointerEvent& e, Response& r) {
  if (!PlainLeft(e)) return;
  const Point p = view_.ToCanvas(e.screen);
  // The wiring is told of every plain left release, also one over no pin, and decides itself
  // whether a wire starts, is joined or is refused as a duplicate.
  const WiringOutcome wiring = wiring_.Release(circuit(), circuit().FindPinAt(p));
  if (wiring.kind == WiringOutcome::Join) {
    // The record names pins by component and pin index instead of by address, the form the history
    // can use to make the wire again. Its index is the current wire count, which appends it.
    const auto [fc, fp] = circuit().LocatePin(wiring.from);
    const auto [tc, tp] = circuit().LocatePin(wiring.to);
    Push(std::make_unique<ConnectChange>(WireRecord{fc, fp, tc, tp, LineStyle::Straight, {}},
                                         circuit().wires().size()),
         r);
  }
  ShowWiring(wiring.kind == WiringOutcome::Duplicate, r);
  // A device is let go only by a release over that same device.
  const BodyHit hit = BodyAt(hits(), p);
  if (!hit.hand) return;
  hit.hand->Release(hit.at);
  r.changed |= kChangedDevices;
}

void Editor::DoubleClick(Response& r) {
  // The double-click works on what the preceding press selected, not on the pointer position. A
  // single selected wire goes first; nothing is changed here, the front asks and answers through
  // SetWireStyle() or ConfirmDelete().
  if (const int wire = selection_.singleWire(); wire >= 0) {
    if (static_cast<size_t>(wire) >= circuit().wires().size()) return;
    Request q = Request::Of(Request::Kind::ChooseWireStyle);
    q.target = WireTarget(wire);
    q.style = circuit().wires()[static_cast<size_t>(wire)].style;
    r.requests.push_back(std::move(q));
    return;
  }
  const Object o = selection_.singleObject();
  if (!o.isBody()) return;
  // A double-click on an instrument cancels the window its first click scheduled.
  r.requests.push_back(Request::Of(Request::Kind::CancelWindow));
  Request q = Request::Of(Request::Kind::ConfirmDelete);
  q.target.generation = generation_;
  q.target.comp = o.comp;
  r.requests.push_back(std::move(q));
}

void Editor::Wheel(const PointerEvent& e, Response& r) {
  if (!(e.modifiers & kCtrl)) {
    // With no distance to scroll the event is reported as not handled, so the front can treat it
    // otherwise.
    if (e.scrollBy.x == 0 && e.scrollBy.y == 0) {
      r.handled = false;
      return;
    }
    const PointF s = view_.scroll();
    view_.SetScroll({s.x + e.scrollBy.x, s.y + e.scrollBy.y});
    r.changed |= kChangedView;
    return;
  }
  // Ctrl+wheel zooms around the pointer, one step per notch.
  wheelAngle_ += e.wheelAngle;
  // Small wheel movements are collected until they make a notch of 120. Three events of 50 give
  // 150: one step, with 30 kept. Division rounds toward zero, so -150 gives one step back and
  // keeps -30.
  const int steps = wheelAngle_ / 120;
  wheelAngle_ -= steps * 120;
  if (steps != 0) r.changed |= ZoomStep(steps, e.screen).changed;
}

// ---- keys -----------------------------------------------------------------------

Response Editor::Key(const KeyEvent& e) {
  Response r;
  const bool ctrl = e.modifiers & kCtrl;
  if (e.key == Key::SelectAll) {
    r = SelectAll();
  } else if (e.key == Key::Delete && e.modifiers == kNoModifier) {
    DeletePressed(r);
  } else if (ctrl && e.key == Key::Plus) {
    r = ZoomStep(1);
  } else if (ctrl && e.key == Key::Minus) {
    r = ZoomStep(-1);
  } else if (ctrl && e.key == Key::Zero) {
    r = ZoomTo(1.0);
  } else if (e.key == Key::Home && !ctrl) {
    r = Fit();
  } else if (e.key == Key::Escape) {
    // Escape drops a band, but a move under way goes on until its release.
    if (gesture_ == Gesture::Band || gesture_ == Gesture::PendingBand) gesture_ = Gesture::None;
    selection_.Only({});
    r.changed |= kChangedSelection | kChangedOverlay | CancelWiring().changed;
  } else {
    r.handled = false;
  }
  return r;
}

void Editor::DeletePressed(Response& r) {
  // A drag in progress ends as one step of its own first.
  if (dragging_) return;
  // The selection may hold indices that no longer fit, so both the wire and the bend are checked
  // against the circuit before they are used.
  const int wire = selection_.singleWire();
  const int bend = selection_.bend();
  if (wire >= 0 && bend >= 0 && static_cast<size_t>(wire) < circuit().wires().size() &&
      static_cast<size_t>(bend) < circuit().wires()[static_cast<size_t>(wire)].bends.size()) {
    // The marked bend point of the selected wire goes, not the wire.
    std::vector<Point> from = circuit().wires()[static_cast<size_t>(wire)].bends;
    std::vector<Point> to = from;
    to.erase(to.begin() + bend);
    Push(std::make_unique<LayoutChange>(
             "删除拐点", std::vector<LayoutChange::BodyMove>{},
             std::vector<LayoutChange::BendChange>{{static_cast<size_t>(wire), from, to}}),
         r);
    return;
  }
  Response deleted = DeleteSelection();
  r.changed |= deleted.changed;
  for (Request& q : deleted.requests) r.requests.push_back(std::move(q));
}

// ---- operations -----------------------------------------------------------------

Response Editor::Place(const PaletteItem& item, Point corner) {
  Response r;
  // handled is set to false here to tell the caller that no new part was placed, although the
  // selection and the view do change.
  if (Component* placed = circuit().slot(item.slot)) {
    // Each item exists once: its part is selected and brought into view instead.
    selection_.Only({ObjectKind::Body, placed});
    view_.ScrollIntoView(BodyRect(*placed));
    r.changed |= kChangedSelection | kChangedView;
    r.handled = false;
    return r;
  }
  Push(std::make_unique<PlaceChange>(item, corner), r);
  return r;
}

Response Editor::Drop(int paletteItem, Point at) {
  const PaletteItem* p = PaletteByItem(paletteItem);
  if (!p) {
    Response r;
    r.handled = false;
    return r;
  }
  // The body is centred on the drop point, kept clear of the top and left edges.
  const KindSpec& kind = ovel::Kind(p->type);
  // For a body 100 wide, a drop at x = 80 puts the corner at 30, and one at x = 30 would give -20
  // and is held at 0.
  return Place(*p,
               {std::max(0, at.x - kind.bodyWidth / 2), std::max(0, at.y - kind.bodyHeight / 2)});
}

Response Editor::Undo() {
  return Step(&History::Undo);
}

Response Editor::Redo() {
  return Step(&History::Redo);
}

Response Editor::Step(bool (History::*step)()) {
  Response r;
  // While this is set, HistoryMoved() ignores the history's own notice of the step, so
  // AfterHistory() runs once, from here, with the Response the caller receives. Push() does the
  // same.
  ownChange_ = true;
  // Undo and redo are refused during a drag, whose recorded places are tied to the current
  // indices.
  const bool moved = !dragging_ && (history_->*step)();
  ownChange_ = false;
  if (moved) AfterHistory(r);
  return r;
}

Response Editor::HistoryMoved() {
  Response r;
  // Only history moves that did not start in this editor are followed up here.
  if (!ownChange_) AfterHistory(r);
  return r;
}

Response Editor::DeleteSelection() {
  Response r;
  std::vector<size_t> components, wires;
  // The selection holds addresses while a change works with indices; bodies no longer in the
  // circuit are skipped.
  for (Component* c : selection_.bodies())
    if (const int index = circuit().IndexOf(c); index >= 0)
      components.push_back(static_cast<size_t>(index));
  for (int w : selection_.wires())
    if (w >= 0 && static_cast<size_t>(w) < circuit().wires().size())
      wires.push_back(static_cast<size_t>(w));
  Delete(std::move(components), std::move(wires), r);
  return r;
}

void Editor::Delete(std::vector<size_t> components, std::vector<size_t> wires, Response& r) {
  // An empty change would leave an undo step that does nothing.
  if (components.empty() && wires.empty()) return;
  // The windows are gathered before the Push(), because afterwards the components are out of the
  // circuit and their indices no longer hold.
  for (size_t i : components) {
    Component& c = circuit().at(i);
    const HandOperated* hand = HandOf(&c);
    // The window showing a deleted device goes with it.
    if (hand && hand->window() != DeviceWindow::None && circuit().SlotOf(&c) >= 0) {
      Request q = Request::Of(Request::Kind::HideWindow);
      q.window = hand->window();
      r.requests.push_back(std::move(q));
    }
  }
  Push(std::make_unique<DeleteChange>(circuit(), std::move(components), std::move(wires)), r);
}

Response Editor::SelectAll() {
  selection_.All(circuit());
  return Response::Of(kChangedSelection);
}

Response Editor::ClearSelection() {
  return SelectObject({});
}

Response Editor::SelectObject(const Object& o) {
  selection_.Only(o);
  return Response::Of(kChangedSelection);
}

Response Editor::SelectWire(int wire) {
  selection_.OnlyWire(wire);
  return Response::Of(kChangedSelection);
}

Response Editor::CancelWiring() {
  Response r;
  wiring_.Reset();
  ShowWiring(false, r);
  return r;
}

Response Editor::Fit() {
  view_.Fit(CircuitBounds());
  return Response::Of(kChangedView);
}

Response Editor::ZoomTo(double factor, std::optional<PointF> anchor) {
  return Response::Of(view_.SetZoom(factor, anchor) ? kChangedView : kChangedNothing);
}

Response Editor::ZoomStep(int steps, std::optional<PointF> anchor) {
  return Response::Of(view_.ZoomStep(steps, anchor) ? kChangedView : kChangedNothing);
}

Rect Editor::CircuitBounds() const {
  // The origin always belongs to the bounds, so an empty circuit still gives a rectangle of 1 by 1
  // to fit.
  const Rect origin{0, 0, 1, 1};
  const std::optional<Rect> drawn = render::DrawnBounds(circuit());
  return drawn ? United(*drawn, origin) : origin;
}

bool Editor::WorksDeviceAt(PointF screen) const {
  const Object o = ObjectAt(screen);
  return o.comp && HandOf(o.comp);
}

// ---- menus and answers ----------------------------------------------------------

Target Editor::WireTarget(int wire) const {
  // The wire index must be valid. The ends and bend points are copied because the index alone does
  // not identify a wire: after wire 2 is deleted, the former wire 3 answers to that number.
  Target t;
  t.generation = generation_;
  t.wire = wire;
  const Wire& w = circuit().wires()[static_cast<size_t>(wire)];
  t.src = w.src;
  t.dst = w.dst;
  t.bends = w.bends;
  return t;
}

bool Editor::Unchanged(const Target& t) const {
  // The menu stays open while ticks (and a file opened meanwhile) go on: an action works
  // only on the very wire it was opened on, with the bend points it had.
  const auto& wires = circuit().wires();
  // The range is checked before the wire is read, so the order of these terms matters.
  return t.generation == generation_ && t.wire >= 0 && static_cast<size_t>(t.wire) < wires.size() &&
         wires[static_cast<size_t>(t.wire)].src == t.src &&
         wires[static_cast<size_t>(t.wire)].dst == t.dst &&
         wires[static_cast<size_t>(t.wire)].bends == t.bends;
}

Menu Editor::MenuAt(PointF screen) {
  const Point p = view_.ToCanvas(screen);
  Menu m;
  if (const int wire = hits().WireAt(p); wire >= 0) {
    selection_.OnlyWire(wire);
    m.target = WireTarget(wire);
    m.target.at = p;
    m.target.segment = hits().SegmentOf(wire, p);
    m.items.push_back(MenuAction::WireStyle);
    // Adding a bend is offered only where the point falls on a segment, which says where in the
    // list it belongs.
    if (m.target.segment) m.items.push_back(MenuAction::AddBend);
    m.items.push_back(MenuAction::DeleteWire);
  } else if (const Object o = hits().ObjectAt(p); o.isBody()) {
    selection_.Only(o);
    m.target.generation = generation_;
    m.target.comp = o.comp;
    m.target.at = p;
    m.items = {MenuAction::DeleteComponent, MenuAction::ShowComponent};
  } else {
    m.target.generation = generation_;
    m.target.at = p;
    m.items = {MenuAction::Fit, MenuAction::Zoom100, MenuAction::SelectAll};
  }
  return m;
}

Response Editor::Choose(const Target& t, MenuAction action) {
  Response r;
  // The component is only looked up by address, not read. The generation goes first, since a
  // replaced circuit could hold another component at the same address.
  const bool listed = t.generation == generation_ && circuit().IndexOf(t.comp) >= 0;
  switch (action) {
    case MenuAction::WireStyle:
      if (Unchanged(t)) {
        Request q = Request::Of(Request::Kind::ChooseWireStyle);
        q.target = t;
        q.style = circuit().wires()[static_cast<size_t>(t.wire)].style;
        r.requests.push_back(std::move(q));
      }
      break;
    case MenuAction::AddBend:
      if (Unchanged(t) && t.segment) {
        std::vector<Point> from = t.bends, to = from;
        // On segment 1 of a wire with bends A and B the list becomes A, the clicked point, B. The
        // limit keeps the insert position within the list.
        to.insert(to.begin() + std::min<size_t>(static_cast<size_t>(*t.segment), to.size()), t.at);
        Push(std::make_unique<LayoutChange>(
                 "添加拐点", std::vector<LayoutChange::BodyMove>{},
                 std::vector<LayoutChange::BendChange>{
                     {static_cast<size_t>(t.wire), std::move(from), std::move(to)}}),
             r);
      }
      break;
    case MenuAction::DeleteWire:
      if (Unchanged(t)) Delete({}, {static_cast<size_t>(t.wire)}, r);
      break;
    case MenuAction::DeleteComponent:
      if (listed) Delete({static_cast<size_t>(circuit().IndexOf(t.comp))}, {}, r);
      break;
    case MenuAction::ShowComponent:
      if (listed && view_.ScrollIntoView(BodyRect(*t.comp))) r.changed |= kChangedView;
      break;
    case MenuAction::Fit:
      r = Fit();
      break;
    case MenuAction::Zoom100:
      r = ZoomTo(1.0);
      break;
    case MenuAction::SelectAll:
      r = SelectAll();
      break;
  }
  return r;
}

Response Editor::ConfirmDelete(const Target& t) {
  Response r;
  if (t.generation != generation_) return r;
  // The question may have stood open while the part was removed; then nothing happens.
  if (const int index = circuit().IndexOf(t.comp); index >= 0)
    Delete({static_cast<size_t>(index)}, {}, r);
  return r;
}

Response Editor::SetWireStyle(const Target& t, LineStyle style) {
  Response r;
  // The question is modal but ticks go on: the wire must still be there.
  const auto& wires = circuit().wires();
  if (t.generation != generation_ || t.wire < 0 || static_cast<size_t>(t.wire) >= wires.size())
    return r;
  const Wire& w = wires[static_cast<size_t>(t.wire)];
  // The bend points are not compared, as Unchanged() would, because they have no bearing on the
  // style. Choosing the present style adds no undo step.
  if (!(w.src == t.src) || !(w.dst == t.dst) || w.style == style) return r;
  Push(std::make_unique<WireStyleChange>(static_cast<size_t>(t.wire), w.style, style), r);
  return r;
}

Response Editor::DeleteWire(const Target& t) {
  Response r;
  const auto& wires = circuit().wires();
  if (t.generation != generation_ || t.wire < 0 || static_cast<size_t>(t.wire) >= wires.size())
    return r;
  const Wire& w = wires[static_cast<size_t>(t.wire)];
  if (w.src == t.src && w.dst == t.dst) Delete({}, {static_cast<size_t>(t.wire)}, r);
  return r;
}

// ---- drags: the layout changes live, the change comes at the end ----------------

void Editor::StartDrag(Response& r) {
  r.changed |= kChangedDrag;
  // The history stays locked until EndDrag(), so no other step comes between the recorded layout
  // and the change made from it.
  history_->SetLocked(true);
  dragging_ = true;
  dragGeneration_ = generation_;
  dragFrom_.clear();
  // Every component and wire is recorded, not just the selected ones, so that the positions in
  // these lists equal the circuit's indices.
  for (const auto& comp : circuit().components()) dragFrom_.push_back({comp->x, comp->y});
  bendsFrom_.clear();
  for (const Wire& w : circuit().wires()) bendsFrom_.push_back(w.bends);
  dragBodies_.clear();
  for (Component* body : selection_.bodies())
    if (const int i = circuit().IndexOf(body); i >= 0)
      dragBodies_.push_back(static_cast<size_t>(i));
  // Wires between two bodies that move together keep their shape; a single body carries
  // no bend points, as it always has.
  dragWires_.clear();
  if (dragBodies_.size() > 1) {
    auto moved = [&](Component* comp) {
      const int i = circuit().IndexOf(comp);
      return i >= 0 && std::find(dragBodies_.begin(), dragBodies_.end(), static_cast<size_t>(i)) !=
                           dragBodies_.end();
    };
    // With A and B dragged, the bends of a wire from A to B move along, while those of a wire from
    // A to an unselected C stay where they are.
    for (size_t w = 0; w < circuit().wires().size(); ++w)
      if (moved(circuit().wires()[w].src.comp) && moved(circuit().wires()[w].dst.comp))
        dragWires_.push_back(w);
  }
}

void Editor::EndDrag(Response& r) {
  r.changed |= kChangedDrag;
  // Unlocking comes before any early return, so an abandoned drag does not leave the history
  // locked, and before the Push() at the end.
  history_->SetLocked(false);
  if (!std::exchange(dragging_, false)) return;
  // The circuit was replaced meanwhile: nothing of the drag can be undone.
  if (dragGeneration_ != generation_ || circuit().size() != dragFrom_.size() ||
      circuit().wires().size() != bendsFrom_.size())
    return;
  std::vector<LayoutChange::BodyMove> bodies;
  // The change is found by comparing the whole layout with the recorded one, so only bodies and
  // wires that really ended elsewhere are listed.
  for (size_t i = 0; i < circuit().size(); ++i) {
    const Point now{circuit().at(i).x, circuit().at(i).y};
    if (!(now == dragFrom_[i])) bodies.push_back({i, dragFrom_[i], now});
  }
  std::vector<LayoutChange::BendChange> bends;
  for (size_t w = 0; w < circuit().wires().size(); ++w)
    if (circuit().wires()[w].bends != bendsFrom_[w])
      bends.push_back({w, bendsFrom_[w], circuit().wires()[w].bends});
  // A drag that ended where it began makes no undo step. AfterHistory() does not run then, so the
  // pins and the selection are refreshed here.
  if (bodies.empty() && bends.empty()) {
    ForgetPins(false);
    selection_.Prune(circuit());
    r.changed |= kChangedSelection | kChangedOverlay;
    return;
  }
  // The text is chosen while the list is still filled; the next line moves it away.
  const char* text = bodies.empty() ? "移动拐点" : "移动";
  Push(std::make_unique<LayoutChange>(text, std::move(bodies), std::move(bends)), r, true);
}

// ---- the history and the circuit's life -----------------------------------------

void Editor::Push(std::unique_ptr<Change> change, Response& r, bool alreadyDone) {
  ownChange_ = true;
  history_->Push(std::move(change), alreadyDone);
  ownChange_ = false;
  AfterHistory(r);
}

void Editor::AfterHistory(Response& r) {
  // This must come before ForgetPins(), which would drop the pending pin without updating the hint
  // shown for it.
  if (wiring_.count() > 0 && circuit().IndexOf(wiring_.pending().comp) < 0)
    r.changed |= CancelWiring().changed;
  ForgetPins(false);
  selection_.Prune(circuit());
  r.changed |= kChangedCircuit | kChangedHistory | kChangedSelection | kChangedOverlay;
  const bool hasMcu = circuit().mcu() != nullptr;
  // The flag is raised only on the step from having an MCU to having none. The exchange stores the
  // new state, so a second step without one stays silent.
  if (std::exchange(hadMcu_, hasMcu) && !hasMcu) r.changed |= kMcuRemoved;
}

Response Editor::CircuitEdited() {
  Response r;
  ForgetPins(false);
  selection_.Prune(circuit());
  r.changed |= kChangedSelection | kChangedOverlay;
  return r;
}

Response Editor::CircuitReplaced() {
  Response r;
  // Raised first, so that open menus and questions become outdated and the EndDrag() below
  // discards its recorded layout instead of pushing it.
  ++generation_;
  // The new circuit sets a fresh starting point; replacing one that had an MCU is not reported as
  // a removal.
  hadMcu_ = circuit().mcu() != nullptr;
  ForgetPins(true);
  selection_.CircuitReplaced(circuit());
  // A press on the greeting box goes on, as the box does not belong to the circuit.
  if (gesture_ != Gesture::None && pressObject_.kind != ObjectKind::Welcome) {
    if (gesture_ == Gesture::Moving || gesture_ == Gesture::MovingBend) EndDrag(r);
    gesture_ = Gesture::None;
  }
  r.changed |= CancelWiring().changed | kChangedSelection | kChangedOverlay | kChangedCircuit;
  return r;
}

bool Editor::Listed(PinRef pin) const {
  // The component is looked up by address before anything of it is read: a pin may name
  // a component that is gone.
  return pin.comp && circuit().IndexOf(pin.comp) >= 0 && pin.valid();
}

void Editor::ForgetPins(bool replaced) {
  // The pending pin stays only while its component is listed (a replaced circuit may even
  // hold new ones at the same address); the hovered pin is looked up again.
  if (replaced || !Listed(wiring_.pending())) wiring_.Reset();
  // The hovered pin is found anew from the last pointer position, and is empty once the pointer
  // has left the view.
  hoverPin_ = pointer_ ? circuit().FindPinAt(*pointer_) : PinRef{};
}

void Editor::SetHint(Hint h, Response& r) {
  if (h == hint_) return;
  hint_ = h;
  r.changed |= kChangedHint;
}

void Editor::ShowWiring(bool refused, Response& r) {
  // A refused duplicate wins over a pending wire, and the hint goes away when neither applies.
  SetHint(refused ? Hint::DuplicateWire : wiring_.count() > 0 ? Hint::PendingWire : Hint::None, r);
  // The front shows the hint again even when it stayed: another may have been shown.
  r.changed |= kChangedOverlay | kChangedHint;
}

// ---- the greeting box -----------------------------------------------------------

void Editor::ShowWelcome(Rect r) {
  welcome_ = r;
  welcomeMoved_ = false;
}

void Editor::RemoveWelcome() {
  if (!welcome_) return;
  welcome_.reset();
  // The box leaves the selection too, or Overlay() would go on asking for the handles of something
  // no longer there.
  selection_.Remove({ObjectKind::Welcome, nullptr});
  if (pressObject_.kind == ObjectKind::Welcome) gesture_ = Gesture::None;
}

// ---- the overlay ----------------------------------------------------------------

render::EditOverlay Editor::Overlay() const {
  render::EditOverlay o;
  for (const Object& obj : selection_.objects()) {
    const Rect r = ObjectRect(obj, welcome_);
    // Corners and edge middles, the right and bottom edges on the last unit inside.
    const int left = r.x, top = r.y, right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    // The sum is made in 64 bits because two large coordinates could overflow an int. A rectangle
    // {10,20,5,3} has its last units at 14 and 22 and its middle at (12,21).
    const int cx = static_cast<int>((int64_t{left} + right) / 2);
    const int cy = static_cast<int>((int64_t{top} + bottom) / 2);
    o.handles.insert(o.handles.end(), {{left, top},
                                       {right, top},
                                       {left, bottom},
                                       {right, bottom},
                                       {cx, top},
                                       {cx, bottom},
                                       {left, cy},
                                       {right, cy}});
  }
  const auto& wires = circuit().wires();
  for (int w : selection_.wires())
    if (w >= 0 && static_cast<size_t>(w) < wires.size())
      for (const Point& p : render::WireAnchors(wires[static_cast<size_t>(w)]))
        o.handles.push_back(p);
  const int wire = selection_.singleWire();
  // The marked bend is read only if both indices still fit, as the selection can lag behind the
  // circuit.
  if (wire >= 0 && static_cast<size_t>(wire) < wires.size() && selection_.bend() >= 0 &&
      static_cast<size_t>(selection_.bend()) < wires[static_cast<size_t>(wire)].bends.size())
    o.bendRing = wires[static_cast<size_t>(wire)].bends[static_cast<size_t>(selection_.bend())];
  if (gesture_ == Gesture::Band) o.band = band_;
  const PinRef pending = wiring_.pending();
  if (Listed(pending)) {
    // The wire to be made follows the pointer, routed as a new wire is (straight).
    const Point from = PinPoint(*pending.comp, pending.pin);
    if (pointer_) {
      const Point ends[] = {from, *pointer_};
      o.pendingWire = render::RouteWire(ends, LineStyle::Straight).points;
    }
    o.pendingPin = from;
  }
  // Checked against the circuit first, because the hovered pin holds an address and its component
  // may have been taken out.
  if (Listed(hoverPin_)) o.hoveredPin = PinPoint(*hoverPin_.comp, hoverPin_.pin);
  return o;
}

}  // namespace ovel::edit
