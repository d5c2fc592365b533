// The schematic editor: the one place where the hand edits a circuit. A front (the
// desktop canvas, the web page) hands it pointer and key events in the toolkit-neutral
// form of input.h; the editor hit-tests, runs the gestures (click against drag, the
// two-click wiring, the rubber band, Ctrl toggling, dragging the selection live, bend
// points), works the devices under the hand, keeps the selection and the view, and
// changes the circuit only through changes on the history. It answers every event with
// what changed and what the front should do (ask a question, open a menu, schedule or
// hide an instrument window); it never calls a front.
#pragma once

#include <optional>
#include <vector>

#include "circuit/circuit.h"
#include "circuit/hand_operated.h"
#include "edit/history.h"
#include "edit/hit_test.h"
#include "edit/input.h"
#include "edit/selection.h"
#include "edit/view.h"
#include "edit/wiring.h"
#include "render/edit_overlay.h"
#include "sim/simulator.h"

namespace ovel::edit {

// A press and release count as a click, and a press only starts a drag, up to this many
// screen pixels of horizontal plus vertical travel.
inline constexpr int kDragThreshold = 4;

// What an answer says has changed, combined as a set.
enum Changed : unsigned {
  kChangedNothing = 0,
  kChangedCircuit = 1 << 0,    // an edit, undo or redo: the project's text may differ
  kChangedLayout = 1 << 1,     // a drag moved bodies or bend points live
  kChangedDevices = 1 << 2,    // the hand worked a device (bodies ask to be repainted)
  kChangedSelection = 1 << 3,  // the selection or the marked bend point
  kChangedOverlay = 1 << 4,    // the pending wire, the hovered pin, the rubber band
  kChangedView = 1 << 5,       // the zoom or the scroll
  kChangedHint = 1 << 6,
  kChangedHistory = 1 << 7,  // what undo and redo offer
  kChangedDrag = 1 << 8,     // a drag began or ended: ticks pause while dragging()
  kMcuRemoved = 1 << 9,      // an edit took the microcontroller off the canvas
};

// The one-line hint for the gesture going on (a front shows its own text for it).
enum class Hint { None, PendingWire, DuplicateWire };

// What a question or a menu is about; checked again when the answer comes, because the
// circuit may have changed meanwhile (ticks go on, another file may be opened).
struct Target {
  unsigned generation = 0;
  Component* comp = nullptr;   // a component, or none
  int wire = -1;               // a wire by index, or -1
  PinRef src, dst;             // the wire's ends as shown
  std::vector<Point> bends;    // its bend points as shown
  Point at;                    // the canvas point the menu was opened at
  std::optional<int> segment;  // the wire's segment under that point
};

enum class MenuAction {
  WireStyle,        // "连接线形状..."
  AddBend,          // "在此处添加拐点"
  DeleteWire,       // "删除连接线"
  DeleteComponent,  // "删除元件"
  ShowComponent,    // "显示到视图中"
  Fit,              // "适合窗口"
  Zoom100,          // "缩放 100%"
  SelectAll,        // "全选"
};
// The action's stable name (the desktop's object names: "ActionWireStyle" ...).
const char* MenuActionName(MenuAction action);

struct Menu {
  std::vector<MenuAction> items;
  Target target;
};

struct Request {
  enum class Kind {
    ConfirmDelete,    // ask before deleting target.comp; answer with ConfirmDelete()
    ChooseWireStyle,  // show the wire's style (style); answer with SetWireStyle()/DeleteWire()
    Menu,             // open `menu` at `screen`; answer with Choose()
    ScheduleWindow,   // open `window` unless a double-click follows within its time
    CancelWindow,     // the scheduled window is not to open
    HideWindow,       // the device shown in `window` left the canvas
  };
  Kind kind = Kind::CancelWindow;
  Target target;
  LineStyle style = LineStyle::Straight;
  PointF screen;
  Menu menu;
  DeviceWindow window = DeviceWindow::None;

  static Request Of(Kind k) {
    Request q;
    q.kind = k;
    return q;
  }
};

struct Response {
  unsigned changed = kChangedNothing;
  std::vector<Request> requests;
  // False when the editor had no use for the event (the front may do its default, such as
  // scrolling on a plain wheel) or refused the operation (a palette item already placed).
  bool handled = true;
  bool has(unsigned flags) const { return (changed & flags) != 0; }

  static Response Of(unsigned flags) {
    Response r;
    r.changed = flags;
    return r;
  }
};

class Editor {
 public:
  Editor(Simulator& sim, History& history);

  Circuit& circuit() const { return sim_.circuit(); }
  History& history() const { return *history_; }
  // The history the edits go on (the document's); the editor starts with the one given.
  void SetHistory(History& history) { history_ = &history; }
  View& view() { return view_; }
  const View& view() const { return view_; }
  const Selection& selection() const { return selection_; }
  const WiringGesture& wiring() const { return wiring_; }
  Hint hint() const { return hint_; }
  // The pin under the pointer (none: invalid) and the canvas point under it.
  PinRef hoveredPin() const { return hoverPin_; }
  std::optional<Point> pointer() const { return pointer_; }
  // While bodies or bend points are dragged: the ticks pause, undo and redo wait.
  bool dragging() const { return dragging_; }
  // The rubber band being drawn, canvas units.
  std::optional<Rect> band() const;
  // A drag that scrolls the view when the pointer nears its edge is going on (bodies, a
  // bend point, the rubber band).
  bool scrollsAtEdges() const;

  // ---- input
  Response Pointer(const PointerEvent& e);
  Response Key(const KeyEvent& e);
  // A right press that only cancelled the pending wire: the context menu it would open
  // stays shut (true once, then false).
  bool TakeSwallowedMenu();

  // ---- the front's own operations
  // A palette item placed with its body's corner at `corner`; refused (handled false)
  // when the item's part is already on the canvas, which is then selected and scrolled
  // into view.
  Response Place(const PaletteItem& item, Point corner = {});
  // A palette item dropped at a canvas point: its body centred there, kept clear of the
  // top and left edges.
  Response Drop(int paletteItem, Point at);
  Response Undo();
  Response Redo();
  // Deletes the selection (components with their wires, and wires) as one step.
  Response DeleteSelection();
  Response SelectAll();
  Response ClearSelection();
  Response SelectObject(const Object& o);
  Response SelectWire(int wire);
  Response CancelWiring();

  // ---- menus and answers
  // The context menu for a screen point: what can be done to the wire or body there, or
  // to the view. Selects the thing the menu is about.
  Menu MenuAt(PointF screen);
  Response Choose(const Target& target, MenuAction action);
  Response ConfirmDelete(const Target& target);
  Response SetWireStyle(const Target& target, LineStyle style);
  Response DeleteWire(const Target& target);

  // ---- the circuit's life
  // Every component was removed or the circuit replaced: the selection (but the welcome
  // box), the pending wire and any gesture are dropped; a drag in progress makes no step.
  Response CircuitReplaced();
  // The circuit was changed from outside the editor (a rewind, a recovered state): keeps
  // what is still there of the selection.
  Response CircuitEdited();
  // The history moved by another hand than the editor's (the document cleared it, a front
  // undid directly): what the editor makes of it; nothing for its own changes.
  Response HistoryMoved();

  // ---- the greeting box shown during start-up (the desktop's), movable by the hand
  void ShowWelcome(Rect r);
  void RemoveWelcome();
  std::optional<Rect> welcome() const { return welcome_; }
  bool welcomeMoved() const { return welcomeMoved_; }

  // ---- hit tests at a screen point
  HitTest hits() const { return {circuit(), selection_, view_.zoom(), welcome_}; }
  Object ObjectAt(PointF screen) const { return hits().ObjectAt(view_.ToCanvas(screen)); }
  unsigned HitCodeAt(PointF screen) const { return hits().HitCodeAt(view_.ToCanvas(screen)); }
  // True when a press here would work a device (a front shows a hand pointer).
  bool WorksDeviceAt(PointF screen) const;

  // The rectangle holding every body and bend point (at least the origin), canvas units.
  Rect CircuitBounds() const;
  Response Fit();
  Response ZoomTo(double factor, std::optional<PointF> anchor = std::nullopt);
  Response ZoomStep(int steps, std::optional<PointF> anchor = std::nullopt);

  // What the front draws above the circuit, canvas units (render::PaintEditOverlay).
  render::EditOverlay Overlay() const;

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

  void Press(const PointerEvent& e, Response& r);
  void PressLeft(unsigned mods, Response& r);
  void PressDevice(const PointerEvent& e, Response& r);
  void Move(const PointerEvent& e, Response& r);
  void DragTo(PointF screen, Response& r);
  void BeginDrag(PointF screen, Response& r);
  void Release(const PointerEvent& e, Response& r);
  void ClickItem(const Object& o, Point at, Response& r);
  void ReleaseDevice(const PointerEvent& e, Response& r);
  void DoubleClick(Response& r);
  void Wheel(const PointerEvent& e, Response& r);
  void DeletePressed(Response& r);

  void StartDrag(Response& r);
  void EndDrag(Response& r);
  void Push(std::unique_ptr<Change> change, Response& r, bool alreadyDone = false);
  // Undo or redo, refused while a drag is in progress.
  Response Step(bool (History::*step)());
  void Delete(std::vector<size_t> components, std::vector<size_t> wires, Response& r);
  void AfterHistory(Response& r);
  void SetHint(Hint h, Response& r);
  void ShowWiring(bool refused, Response& r);
  bool Listed(PinRef pin) const;
  void ForgetPins(bool replaced);
  bool Unchanged(const Target& t) const;
  Target WireTarget(int wire) const;

  Simulator& sim_;
  History* history_;
  bool ownChange_ = false;  // the history moves by the editor's own hand
  View view_;
  Selection selection_;
  WiringGesture wiring_;
  Hint hint_ = Hint::None;
  PinRef hoverPin_;
  std::optional<Point> pointer_;
  std::optional<Rect> welcome_;
  bool welcomeMoved_ = false;
  bool swallowMenu_ = false;
  int wheelAngle_ = 0;
  bool hadMcu_ = false;
  unsigned generation_ = 0;  // the circuits this editor has seen

  // The gesture of the button held down.
  Gesture gesture_ = Gesture::None;
  Point pressScreen_;
  Point pressCanvas_;
  Object pressObject_;
  unsigned pressHit_ = kHitNowhere;
  Point welcomeOrigin_;
  int bendIndex_ = -1;
  bool afterDoubleClick_ = false;
  Rect band_;
  bool bandAdds_ = false;
  bool clickSelectsOne_ = false;

  // The layout when the drag began, and what the drag carries along.
  bool dragging_ = false;
  unsigned dragGeneration_ = 0;
  std::vector<Point> dragFrom_;
  std::vector<std::vector<Point>> bendsFrom_;
  std::vector<size_t> dragBodies_;
  std::vector<size_t> dragWires_;
};

}  // namespace ovel::edit
