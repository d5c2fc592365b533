/*
 * Turns the canvas's mouse, drag and key signals into device operation, wiring and undoable
 * commands. Working a device goes straight to the part and leaves no undo step, while placing,
 * wiring, deleting and restyling push a command whose redo() makes the change. Drags run the other
 * way round: DragBegin records the layout, the drag handlers change the circuit live, and DragEnd
 * pushes the difference as a step already done. HistoryChanged follows each move of the stack's
 * index and brings the canvas and the pending wire into line. Replacing the whole circuit has to
 * be reported through CircuitReset.
 */
#include "schematic/schematic_editor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyleHints>
#include <algorithm>
#include <memory>

#include "circuit/hand_operated.h"
#include "dialogs/delete_dialog.h"
#include "dialogs/line_style_dialog.h"
#include "kinds/registry.h"
#include "schematic/edit_commands.h"
#include "shell/texts.h"
#include "shell/tick_source.h"

namespace ovelapp {
namespace {

constexpr const char* kPendingWireHint =
    QT_TRANSLATE_NOOP("ovelapp", "单击另一个引脚完成连线;按 Esc 或单击右键取消");
constexpr const char* kDuplicateWireHint =
    QT_TRANSLATE_NOOP("ovelapp", "这两个引脚已经直接相连,不再连第二根线");

// Shift, Ctrl or Alt turns a press or release into something other than device operation or
// wiring; other modifiers make no difference.
bool PlainLeft(Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  return button == Qt::LeftButton &&
         !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// The body under a client point and the point relative to that body.
struct BodyHit {
  ovel::Component* body = nullptr;
  ovel::HandOperated* hand = nullptr;
  ovel::Point at;
};

// The point is made relative to the body's corner: canvas point (130, 90) over a body at (100, 60)
// gives (30, 30). Off any body the result is empty, so callers test hand before using it.
BodyHit BodyAt(const SchematicCanvas& canvas, QPoint client) {
  const CanvasObject o = canvas.ObjectAt(client);
  if (!o.isBody()) return {};
  const ovel::Point p = canvas.ToCanvas(client);
  return {o.comp, ovel::HandOf(o.comp), {p.x - o.comp->x, p.y - o.comp->y}};
}

ovel::Point Shifted(ovel::Point p, ovel::Point by) {
  return {p.x + by.x, p.y + by.y};
}

}  // namespace

SchematicEditor::SchematicEditor(SchematicCanvas& canvas, TickSource& ticks,
                                 DeleteDialog& deleteDialog, LineStyleDialog& lineDialog,
                                 QUndoStack& history, QObject* parent)
    : QObject(parent),
      canvas_(canvas),
      ticks_(ticks),
      deleteDialog_(deleteDialog),
      lineDialog_(lineDialog),
      history_(history),
      hadMcu_(canvas.circuit().mcu() != nullptr) {
  clickTimer_.setObjectName(QStringLiteral("ClickTimer"));
  clickTimer_.setSingleShot(false);
  // Waiting out the double-click interval gives DoubleClick the chance to stop the timer before an
  // instrument window opens.
  clickTimer_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  connect(&clickTimer_, &QTimer::timeout, this, &SchematicEditor::ClickTimerTimer);
  connect(&canvas_, &SchematicCanvas::mouseDown, this, &SchematicEditor::MouseDown);
  connect(&canvas_, &SchematicCanvas::mouseUp, this, &SchematicEditor::MouseUp);
  connect(&canvas_, &SchematicCanvas::itemClicked, this, &SchematicEditor::ItemClick);
  connect(&canvas_, &SchematicCanvas::doubleClicked, this, &SchematicEditor::DoubleClick);
  connect(&canvas_, &SchematicCanvas::dragBegin, this, &SchematicEditor::DragBegin);
  connect(&canvas_, &SchematicCanvas::dragEnd, this, &SchematicEditor::DragEnd);
  connect(&canvas_, &SchematicCanvas::bodiesDragged, this, &SchematicEditor::BodiesDragged);
  connect(&canvas_, &SchematicCanvas::bendDragged, this, &SchematicEditor::BendDragged);
  connect(&canvas_, &SchematicCanvas::sliderDragged, this, &SchematicEditor::SliderDragged);
  connect(&canvas_, &SchematicCanvas::deletePressed, this, &SchematicEditor::DeletePressed);
  connect(&canvas_, &SchematicCanvas::escapePressed, this, &SchematicEditor::CancelWiring);
  connect(&canvas_, &SchematicCanvas::wiringCancelled, this, &SchematicEditor::CancelWiring);
  connect(&canvas_, &SchematicCanvas::paletteItemDropped, this, [this](int item, ovel::Point at) {
    if (const ovel::PaletteItem* p = ovel::PaletteByItem(item)) {
      // The body is centred on the drop point, kept clear of the top and left edges.
      const ovel::KindSpec& kind = ovel::Kind(p->type);
      // A body 100 wide dropped at x = 200 gets its corner at 150; dropped at x = 30 it gets 0
      // instead of -20.
      Place(*p, {std::max(0, at.x - kind.bodyWidth / 2), std::max(0, at.y - kind.bodyHeight / 2)});
    }
  });
  connect(&history_, &QUndoStack::indexChanged, this, &SchematicEditor::HistoryChanged);
  CreateActions();
}

void SchematicEditor::CreateActions() {
  // On the whole window, so that they work wherever the focus is; a text editor with
  // the focus keeps these keys for its own text.
  QWidget* window = canvas_.window();
  undoAction_ = new QAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "撤销")), window);
  undoAction_->setObjectName(QStringLiteral("ActionUndo"));
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoAction_ = new QAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "重做")), window);
  redoAction_->setObjectName(QStringLiteral("ActionRedo"));
  redoAction_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // The stack's signals report changes only, so the starting state has to be set by hand.
  undoAction_->setEnabled(history_.canUndo());
  redoAction_->setEnabled(history_.canRedo());
  connect(&history_, &QUndoStack::canUndoChanged, undoAction_, &QAction::setEnabled);
  connect(&history_, &QUndoStack::canRedoChanged, redoAction_, &QAction::setEnabled);
  connect(undoAction_, &QAction::triggered, this, &SchematicEditor::Undo);
  connect(redoAction_, &QAction::triggered, this, &SchematicEditor::Redo);
  window->addAction(undoAction_);
  window->addAction(redoAction_);
}

// Ignored during a drag: the drag handlers work with indices and positions recorded in DragBegin,
// and a step undone under them would shift what those refer to.
void SchematicEditor::Undo() {
  if (!dragging_) history_.undo();
}

void SchematicEditor::Redo() {
  if (!dragging_) history_.redo();
}

// The raised generation lets DragEnd notice a replacement even when the new circuit has just as
// many bodies and wires. Refreshing hadMcu_ here keeps the next edit from reporting a
// microcontroller that belonged to the former circuit as removed.
void SchematicEditor::CircuitReset() {
  ++circuitGeneration_;
  hadMcu_ = circuit().mcu() != nullptr;
  canvas_.CircuitChanged();
  CancelWiring();
}

void SchematicEditor::CancelWiring() {
  wiring_.Reset();
  ShowWiring();
}

// The refusal takes precedence over the hint for a pending wire; with neither, the empty string is
// passed to the hint.
void SchematicEditor::ShowWiring(bool refused) {
  canvas_.SetPendingPin(wiring_.pending());
  if (refused)
    canvas_.ShowHint(Tr(kDuplicateWireHint));
  else
    canvas_.ShowHint(wiring_.count() > 0 ? Tr(kPendingWireHint) : QString());
}

void SchematicEditor::HistoryChanged() {
  ovel::Circuit& c = circuit();
  // The pending pin names its component by pointer. Undoing a placement or deleting the part takes
  // it out of the circuit, and a wire must not be finished from there.
  if (wiring_.count() > 0 && c.IndexOf(wiring_.pending().comp) < 0) CancelWiring();
  const bool hasMcu = c.mcu() != nullptr;
  canvas_.ModelEdited();
  emit circuitEdited();
  // The exchange stores the new state and yields the old one, so the signal goes out only on the
  // step from having a microcontroller to having none. It comes last, after the canvas and other
  // listeners have caught up with the edit.
  if (std::exchange(hadMcu_, hasMcu) && !hasMcu) emit microcontrollerRemoved();
}

// Returns true only when a new part was placed. An occupied slot pushes nothing, so the undo
// history stays as it was.
bool SchematicEditor::Place(const ovel::PaletteItem& item, ovel::Point corner) {
  if (ovel::Component* placed = circuit().slot(item.slot)) {
    // Each item exists once: its part is selected and brought into view instead.
    canvas_.SelectObject({ObjectKind::Body, placed});
    canvas_.ScrollIntoView({placed->x, placed->y, placed->bodyWidth, placed->bodyHeight});
    return false;
  }
  // The stack takes ownership and runs redo() within push(), so the part is already in the circuit
  // when this returns.
  history_.push(new PlaceCommand(canvas_.simulator(), item, corner));
  return true;
}

// ---- device operation: no edit -------------------------------------------------

void SchematicEditor::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client) {
  if (!PlainLeft(button, mods)) return;
  const BodyHit hit = BodyAt(canvas_, client);
  if (!hit.hand) return;
  // A press on a wire that crosses a device belongs to the wire, one on a pin to wiring.
  if (canvas_.HitCodeAt(client) & kHitOnConnection) return;
  if (circuit().FindPinAt(canvas_.ToCanvas(client)).valid()) return;
  hit.hand->Press(hit.at);
  canvas_.RepaintPending();
}

void SchematicEditor::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client) {
  if (!PlainLeft(button, mods)) return;
  ovel::Circuit& c = circuit();
  // Each plain left release goes to the wiring, even one that hits no pin; its outcome decides
  // whether a wire is joined or refused.
  const WiringOutcome wiring = wiring_.Release(c, c.FindPinAt(canvas_.ToCanvas(client)));
  if (wiring.kind == WiringOutcome::Join) {
    // The command outlives this click and may be redone later, so the pins are turned from
    // pointers into component and pin indices.
    const auto [fc, fp] = c.LocatePin(wiring.from);
    const auto [tc, tp] = c.LocatePin(wiring.to);
    history_.push(
        new ConnectCommand(canvas_.simulator(), {fc, fp, tc, tp, ovel::LineStyle::Straight, {}}));
  }
  ShowWiring(wiring.kind == WiringOutcome::Duplicate);
  // A device is let go only by a release over that same device.
  const BodyHit hit = BodyAt(canvas_, client);
  if (!hit.hand) return;
  hit.hand->Release(hit.at);
  canvas_.RepaintPending();
}

void SchematicEditor::ItemClick(CanvasObject object, QPoint client) {
  if (!object.isBody()) return;
  ovel::HandOperated* hand = ovel::HandOf(object.comp);
  if (!hand) return;
  const ovel::Point p = canvas_.ToCanvas(client);
  // A click on one of the device's pins is a wiring click: it neither works the device
  // (a toggle switch keeps its position) nor opens its window.
  if (circuit().FindPinAt(p).valid()) return;
  const ovel::DeviceWindow window = hand->Click({p.x - object.comp->x, p.y - object.comp->y});
  canvas_.RepaintPending();
  if (window == ovel::DeviceWindow::None) return;
  // Stopping first makes a new click start a full interval again, and the newest click's window
  // replaces the one waiting in clickAction_.
  clickTimer_.stop();
  clickTimer_.start();
  // The cast needs the two enumerations to give the same window the same number; Delete relies on
  // this as well.
  clickAction_ = static_cast<ClickAction>(window);
}

void SchematicEditor::SliderDragged(ovel::Component* body, ovel::PointF at) {
  if (ovel::HandOperated* hand = ovel::HandOf(body)) hand->SlideTo(at);
  canvas_.RepaintPending();
}

// The timer repeats, so it is stopped here to open the window once per click. showInstrument is an
// optional callback, and without it nothing opens.
void SchematicEditor::ClickTimerTimer() {
  clickTimer_.stop();
  if (clickAction_ != ClickAction::None && showInstrument) showInstrument(clickAction_);
}

// ---- dialogs and the Delete key -------------------------------------------------

void SchematicEditor::DoubleClick(QPoint) {
  if (canvas_.selectedWire() >= 0) {
    EditWire(canvas_.selectedWire());
    return;
  }
  const CanvasObject o = canvas_.selectedObject();
  if (!o.isBody()) return;
  // A double-click on an instrument cancels the window its first click scheduled.
  clickTimer_.stop();
  if (deleteDialog_.exec() != DeleteDialog::kDelete) return;
  // The index is looked up after the dialog closes, because the circuit may have changed while it
  // was open. A negative result drops the deletion.
  const int index = circuit().IndexOf(o.comp);
  if (index >= 0) Delete({static_cast<size_t>(index)}, {});
}

void SchematicEditor::DeletePressed() {
  // A drag in progress ends as one step of its own first.
  if (dragging_) return;
  const int wire = canvas_.selectedWire();
  const int bend = canvas_.currentBend();
  if (wire >= 0 && bend >= 0) {
    // The marked bend point of the selected wire goes, not the wire.
    std::vector<ovel::Point> from = circuit().wires()[static_cast<size_t>(wire)].bends;
    std::vector<ovel::Point> to = from;
    to.erase(to.begin() + bend);
    // Here the circuit still has the bend point, so alreadyDone is false and the push itself
    // removes it.
    history_.push(new LayoutCommand(canvas_.simulator(), QT_TRANSLATE_NOOP("ovelapp", "删除拐点"),
                                    {}, {{static_cast<size_t>(wire), from, to}}, false));
    return;
  }
  DeleteSelection();
}

// Turns the selection into indices, which is what commands store. Bodies no longer in the circuit
// and wire indices past the end are left out.
void SchematicEditor::DeleteSelection() {
  std::vector<size_t> components, wires;
  for (ovel::Component* c : canvas_.selectedBodies()) {
    const int index = circuit().IndexOf(c);
    if (index >= 0) components.push_back(static_cast<size_t>(index));
  }
  for (int w : canvas_.selectedWires())
    if (w >= 0 && static_cast<size_t>(w) < circuit().wires().size())
      wires.push_back(static_cast<size_t>(w));
  Delete(std::move(components), std::move(wires));
}

void SchematicEditor::Delete(std::vector<size_t> components, std::vector<size_t> wires) {
  if (components.empty() && wires.empty()) return;
  // This has to run before the push: afterwards the components have left the circuit, and neither
  // the indices nor the slot lookup would fit them.
  for (size_t i : components) {
    ovel::Component& c = circuit().at(i);
    const ovel::HandOperated* hand = ovel::HandOf(&c);
    // The window showing a deleted device goes with it.
    if (hand && hideInstrument && hand->window() != ovel::DeviceWindow::None &&
        circuit().SlotOf(&c) >= 0)
      hideInstrument(static_cast<ClickAction>(hand->window()));
  }
  history_.push(new DeleteCommand(canvas_.simulator(), std::move(components), std::move(wires)));
}

void SchematicEditor::EditWire(int index) {
  const size_t w = static_cast<size_t>(index);
  if (index < 0 || w >= circuit().wires().size()) return;
  // A copy, not a reference, since the wire list may change while the dialog is open and the
  // comparison below needs the old ends.
  const ovel::Wire shown = circuit().wires()[w];
  const ovel::LineStyle before = shown.style;
  lineDialog_.ShowStyle(before);
  const int result = lineDialog_.exec();
  // The dialog is modal but the window's events go on: the wire must still be there.
  const auto& wires = circuit().wires();
  if (w >= wires.size() || !(wires[w].src == shown.src) || !(wires[w].dst == shown.dst)) return;
  if (result == LineStyleDialog::kOk) {
    const auto style = lineDialog_.ChosenStyle();
    // No choice, or the style the wire already has, pushes nothing, so no empty step lands in the
    // undo history.
    if (style && *style != before)
      history_.push(new WireStyleCommand(canvas_.simulator(), w, before, *style));
  } else if (result == LineStyleDialog::kDelete) {
    Delete({}, {w});
  }
}

// ---- context menu ---------------------------------------------------------------

void SchematicEditor::AddContextActions(QMenu& menu, QPoint client) {
  const ovel::Point p = canvas_.ToCanvas(client);
  auto add = [&menu](const char* name, const char* text, auto slot) {
    QAction* a = menu.addAction(Tr(text));
    a->setObjectName(QString::fromLatin1(name));
    QObject::connect(a, &QAction::triggered, slot);
  };
  if (const int wire = canvas_.WireAt(p); wire >= 0) {
    // Selecting first shows the user which wire the menu's entries will act on.
    canvas_.SelectWire(wire);
    const size_t w = static_cast<size_t>(wire);
    // The menu stays open while ticks (and a file opened meanwhile) go on: an action
    // works only on the very wire it was opened on, with the bend points it had.
    const ovel::Wire shown = circuit().wires()[w];
    // Everything is captured by value because the entries are triggered after this function has
    // returned and its locals are gone.
    auto unchanged = [this, w, shown] {
      const auto& wires = circuit().wires();
      return w < wires.size() && wires[w].src == shown.src && wires[w].dst == shown.dst &&
             wires[w].bends == shown.bends;
    };
    add("ActionWireStyle", QT_TRANSLATE_NOOP("ovelapp", "连接线形状..."), [this, wire, unchanged] {
      if (unchanged()) EditWire(wire);
    });
    if (const std::optional<int> segment = canvas_.SegmentOf(wire, p))
      add("ActionAddBend", QT_TRANSLATE_NOOP("ovelapp", "在此处添加拐点"),
          [this, w, p, segment, unchanged] {
            if (!unchanged()) return;
            std::vector<ovel::Point> from = circuit().wires()[w].bends, to = from;
            // The segment number serves as the insert position: with bends {A, B}, segment 1 gives
            // {A, p, B}. The cap at the list's size keeps the iterator valid and puts p last for
            // larger numbers.
            to.insert(to.begin() + std::min<size_t>(static_cast<size_t>(*segment), to.size()), p);
            history_.push(new LayoutCommand(canvas_.simulator(),
                                            QT_TRANSLATE_NOOP("ovelapp", "添加拐点"), {},
                                            {{w, std::move(from), std::move(to)}}, false));
          });
    add("ActionDeleteWire", QT_TRANSLATE_NOOP("ovelapp", "删除连接线"), [this, w, unchanged] {
      if (unchanged()) Delete({}, {w});
    });
  } else if (const CanvasObject o = canvas_.ObjectAt(client); o.isBody()) {
    canvas_.SelectObject(o);
    // The entries keep this pointer but ask IndexOf first, so a part that has left the circuit is
    // neither deleted nor scrolled to.
    ovel::Component* c = o.comp;
    add("ActionDeleteComponent", QT_TRANSLATE_NOOP("ovelapp", "删除元件"), [this, c] {
      if (const int i = circuit().IndexOf(c); i >= 0) Delete({static_cast<size_t>(i)}, {});
    });
    add("ActionShowComponent", QT_TRANSLATE_NOOP("ovelapp", "显示到视图中"), [this, c] {
      if (circuit().IndexOf(c) >= 0)
        canvas_.ScrollIntoView({c->x, c->y, c->bodyWidth, c->bodyHeight});
    });
  } else {
    add("ActionFit", QT_TRANSLATE_NOOP("ovelapp", "适合窗口"), [this] { canvas_.FitCircuit(); });
    add("ActionZoom100", QT_TRANSLATE_NOOP("ovelapp", "缩放 100%"),
        [this] { canvas_.SetZoom(1.0); });
    add("ActionSelectAll", QT_TRANSLATE_NOOP("ovelapp", "全选"), [this] { canvas_.SelectAll(); });
  }
  menu.addSeparator();
}

// ---- drags: the layout changes live, the command comes at the end ----------------

void SchematicEditor::DragBegin() {
  // Ticks stay off and the canvas stays in its update state for the whole drag; DragEnd ends both.
  ticks_.SetEnabled(false);
  canvas_.BeginUpdate();
  dragging_ = true;
  dragGeneration_ = circuitGeneration_;
  const ovel::Circuit& c = circuit();
  dragFrom_.clear();
  // Positions are recorded for all bodies, not just the selected ones, so that DragEnd can compare
  // the whole circuit index by index. The bend lists below are kept for the same reason.
  for (const auto& comp : c.components()) dragFrom_.push_back({comp->x, comp->y});
  bendsFrom_.clear();
  for (const ovel::Wire& w : c.wires()) bendsFrom_.push_back(w.bends);
  dragBodies_.clear();
  for (ovel::Component* body : canvas_.selectedBodies())
    if (const int i = c.IndexOf(body); i >= 0) dragBodies_.push_back(static_cast<size_t>(i));
  // Wires between two bodies that move together keep their shape; a single body
  // carries no bend points, as it always has.
  dragWires_.clear();
  if (dragBodies_.size() > 1) {
    auto moved = [&](ovel::Component* comp) {
      const int i = c.IndexOf(comp);
      return i >= 0 && std::find(dragBodies_.begin(), dragBodies_.end(), static_cast<size_t>(i)) !=
                           dragBodies_.end();
    };
    // Both ends must be on dragged bodies. If only one end moves, the wire's bend points stay
    // where they are.
    for (size_t w = 0; w < c.wires().size(); ++w)
      if (moved(c.wires()[w].src.comp) && moved(c.wires()[w].dst.comp)) dragWires_.push_back(w);
  }
}

// The delta counts from the start of the drag and is added to the recorded positions, not the
// current ones. A body that began at (100, 60) stands at (108, 60) after deltas (5, 0) and (8, 0),
// not at (113, 60). Bend points follow the same rule.
void SchematicEditor::BodiesDragged(ovel::Point delta) {
  if (!dragging_) return;
  ovel::Circuit& c = circuit();
  for (size_t i : dragBodies_)
    if (i < c.size() && i < dragFrom_.size()) c.Move(i, Shifted(dragFrom_[i], delta));
  for (size_t w : dragWires_) {
    if (w >= c.wires().size() || w >= bendsFrom_.size()) continue;
    std::vector<ovel::Point> bends = bendsFrom_[w];
    for (ovel::Point& p : bends) p = Shifted(p, delta);
    c.SetWireBends(w, std::move(bends));
  }
}

void SchematicEditor::BendDragged(int wire, int bend, ovel::Point at, bool inserted) {
  ovel::Circuit& c = circuit();
  if (wire < 0 || static_cast<size_t>(wire) >= c.wires().size() || bend < 0) return;
  std::vector<ovel::Point> bends = c.wires()[static_cast<size_t>(wire)].bends;
  // With bends {A, B} and bend 1, an insertion gives {A, at, B} and a move gives {A, at}. An
  // insertion may also append at the list's end; an index beyond the range leaves the list as it
  // was.
  if (inserted && static_cast<size_t>(bend) <= bends.size())
    bends.insert(bends.begin() + bend, at);
  else if (static_cast<size_t>(bend) < bends.size())
    bends[static_cast<size_t>(bend)] = at;
  c.SetWireBends(static_cast<size_t>(wire), std::move(bends));
}

void SchematicEditor::DragEnd() {
  // Both calls come before the early returns, so that a drag which ends without a command still
  // gives the canvas its updates and the simulation its ticks back.
  canvas_.EndUpdate();
  ticks_.SetEnabled(true);
  // Clearing the flag here, ahead of the push, lets undo and redo work again whichever way the
  // function ends.
  if (!std::exchange(dragging_, false)) return;
  const ovel::Circuit& c = circuit();
  // The circuit was replaced meanwhile: nothing of the drag can be undone.
  if (dragGeneration_ != circuitGeneration_ || c.size() != dragFrom_.size() ||
      c.wires().size() != bendsFrom_.size())
    return;
  std::vector<LayoutCommand::BodyMove> bodies;
  for (size_t i = 0; i < c.size(); ++i) {
    const ovel::Point now{c.at(i).x, c.at(i).y};
    // Only bodies that really moved enter the command, so one dragged away and back to its
    // starting point adds nothing.
    if (!(now == dragFrom_[i])) bodies.push_back({i, dragFrom_[i], now});
  }
  std::vector<LayoutCommand::BendChange> bends;
  for (size_t w = 0; w < c.wires().size(); ++w)
    if (c.wires()[w].bends != bendsFrom_[w])
      bends.push_back({w, bendsFrom_[w], c.wires()[w].bends});
  if (bodies.empty() && bends.empty()) {
    // Without a push HistoryChanged does not run, so the canvas is told directly.
    canvas_.ModelEdited();
    return;
  }
  // Moved bodies decide the step's name, even when bend points moved along with them.
  const char* text = bodies.empty() ? QT_TRANSLATE_NOOP("ovelapp", "移动拐点")
                                    : QT_TRANSLATE_NOOP("ovelapp", "移动");
  // The drag has already changed the circuit, so alreadyDone is true and the redo() made by this
  // push leaves the layout alone.
  history_.push(
      new LayoutCommand(canvas_.simulator(), text, std::move(bodies), std::move(bends), true));
}

}  // namespace ovelapp
