// The page's hand on the schematic: the page forwards its pointer and key events as they
// come (the view point in CSS pixels, the buttons and modifiers) and the library's editor,
// the one the desktop program uses, decides what they mean. Every call answers in JSON
// with what changed and what the page is to do (ask a question, open a menu, schedule or
// hide an instrument's window); questions are answered through ovel_editor_answer.
#include "web_editor.h"

#include <emscripten/emscripten.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "kinds/registry.h"
#include "project/project_file.h"
#include "render/schematic_picture.h"
#include "web_session.h"

namespace ovelweb {
namespace {

using ovel::edit::Editor;
using ovel::edit::Request;
using ovel::edit::Response;

constexpr size_t kKeptQuestions = 16;

struct PageEditor {
  unsigned generation = 0;
  ovelcli::Session* session = nullptr;
  std::unique_ptr<ovel::edit::History> history;
  std::unique_ptr<Editor> editor;
  // The questions and menus asked and not yet answered, by number.
  std::map<int, Request> asked;
  int nextId = 1;
  std::string reply;
  std::string text;
};

PageEditor& ThePageEditor() {
  static PageEditor e;
  return e;
}

const char* Reply(std::string text) {
  PageEditor& e = ThePageEditor();
  e.reply = std::move(text);
  return e.reply.c_str();
}

const char* HintName(ovel::edit::Hint h) {
  switch (h) {
    case ovel::edit::Hint::PendingWire:
      return "pendingWire";
    case ovel::edit::Hint::DuplicateWire:
      return "duplicateWire";
    case ovel::edit::Hint::None:
      break;
  }
  return "";
}

nlohmann::json ViewJson(const Editor& ed) {
  const ovel::edit::View& v = ed.view();
  return {{"zoom", v.zoom()}, {"x", v.scroll().x / v.zoom()}, {"y", v.scroll().y / v.zoom()}};
}

nlohmann::json RequestJson(const Request& q, int id) {
  switch (q.kind) {
    case Request::Kind::ConfirmDelete:
      return {{"kind", "confirmDelete"}, {"id", id}};
    case Request::Kind::ChooseWireStyle:
      return {{"kind", "wireStyle"}, {"id", id}, {"style", static_cast<int>(q.style)}};
    case Request::Kind::Menu: {
      nlohmann::json items = nlohmann::json::array();
      for (ovel::edit::MenuAction a : q.menu.items) items.push_back(ovel::edit::MenuActionName(a));
      return {{"kind", "menu"}, {"id", id}, {"x", q.screen.x}, {"y", q.screen.y}, {"items", items}};
    }
    case Request::Kind::ScheduleWindow:
      return {{"kind", "scheduleWindow"}, {"window", static_cast<int>(q.window)}};
    case Request::Kind::CancelWindow:
      return {{"kind", "cancelWindow"}};
    case Request::Kind::HideWindow:
      return {{"kind", "hideWindow"}, {"window", static_cast<int>(q.window)}};
  }
  return nullptr;
}

// What the page hears of an answer: the changes as flags and words, the view, and the
// requests (those that want an answer numbered).
const char* Answer(const Response& r) {
  PageEditor& pe = ThePageEditor();
  Editor* ed = CurrentEditor();
  if (!ed) return Reply("null");
  nlohmann::json requests = nlohmann::json::array();
  for (const Request& q : r.requests) {
    const bool asks = q.kind == Request::Kind::ConfirmDelete ||
                      q.kind == Request::Kind::ChooseWireStyle || q.kind == Request::Kind::Menu;
    const int id = asks ? pe.nextId++ : 0;
    if (asks) pe.asked[id] = q;
    // A page that never answers keeps only its latest questions.
    while (pe.asked.size() > kKeptQuestions) pe.asked.erase(pe.asked.begin());
    requests.push_back(RequestJson(q, id));
  }
  using namespace ovel::edit;
  return Reply(nlohmann::json{
      {"changed", r.changed},
      {"circuit", r.has(kChangedCircuit | kChangedLayout)},
      {"devices", r.has(kChangedDevices)},
      {"handled", r.handled},
      {"hint", HintName(ed->hint())},
      {"dragging", ed->dragging()},
      {"canUndo", ed->history().canUndo()},
      {"canRedo", ed->history().canRedo()},
      {"view", ViewJson(*ed)},
      {"requests",
       requests}}.dump());
}

ovel::edit::PointerEvent::Kind PointerKind(int kind) {
  using K = ovel::edit::PointerEvent::Kind;
  switch (kind) {
    case 0:
      return K::Press;
    case 2:
      return K::Release;
    case 3:
      return K::Double;
    case 4:
      return K::Wheel;
    case 5:
      return K::Leave;
    case 6:
      return K::Menu;
    default:
      return K::Move;
  }
}

}  // namespace

Editor* CurrentEditor() {
  PageEditor& e = ThePageEditor();
  ovelcli::Session* s = CurrentSession();
  if (!s) return nullptr;
  if (!e.editor || e.generation != SessionGeneration() || e.session != s) {
    // Another circuit: nothing of the old one's history, selection or questions applies.
    const ovel::edit::View old = e.editor ? e.editor->view() : ovel::edit::View();
    e.editor.reset();
    e.history = std::make_unique<ovel::edit::History>(s->sim);
    e.editor = std::make_unique<Editor>(s->sim, *e.history);
    e.editor->view().SetSize(old.size());
    e.asked.clear();
    e.generation = SessionGeneration();
    e.session = s;
  }
  return e.editor.get();
}

}  // namespace ovelweb

using namespace ovelweb;

extern "C" {

// The view's size in CSS pixels; answers the view {"zoom", "x", "y"} (the canvas point at
// the view's top-left corner).
EMSCRIPTEN_KEEPALIVE const char* ovel_editor_view(double width, double height) {
  Editor* ed = CurrentEditor();
  if (!ed) return Reply("null");
  ed->view().SetSize({width, height});
  return Reply(ViewJson(*ed).dump());
}

// Shows the circuit as a picture of it shows it: its area's corner at the top left, 100 %.
EMSCRIPTEN_KEEPALIVE const char* ovel_editor_home() {
  Editor* ed = CurrentEditor();
  if (!ed) return Reply("null");
  const ovel::Rect area = ovel::render::PictureArea(ed->circuit());
  ed->view().SetZoom(1.0);
  ed->view().SetScroll({static_cast<double>(area.x), static_cast<double>(area.y)});
  return Answer(Response::Of(ovel::edit::kChangedView));
}

// A pointer event: kind 0 press, 1 move, 2 release, 3 double-click, 4 wheel, 5 leave, 6 the
// context-menu gesture; button 0 left, 1 middle, 2 right (as the DOM numbers them); held:
// the left button is down; modifiers: 1 Shift, 2 Ctrl or Command, 4 Alt; (x, y) the point in
// the view, CSS pixels; the wheel's turn in eighths of a degree (120 a notch) and a scroll in
// CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* ovel_editor_pointer(int kind, int button, int held, int modifiers,
                                                     double x, double y, int wheelAngle,
                                                     double scrollX, double scrollY) {
  Editor* ed = CurrentEditor();
  if (!ed) return Reply("null");
  ovel::edit::PointerEvent e;
  e.kind = PointerKind(kind);
  e.button = button == 0   ? ovel::edit::Button::Left
             : button == 1 ? ovel::edit::Button::Middle
             : button == 2 ? ovel::edit::Button::Right
                           : ovel::edit::Button::None;
  e.held = held != 0;
  e.modifiers = static_cast<unsigned>(modifiers);
  e.screen = {x, y};
  e.wheelAngle = wheelAngle;
  e.scrollBy = {scrollX, scrollY};
  return Answer(ed->Pointer(e));
}

// A key on the schematic: 1 Delete, 2 Escape, 3 Home, 4 plus, 5 minus, 6 zero, 7 select all
// (Ctrl+A), 0 any other; modifiers as for the pointer.
EMSCRIPTEN_KEEPALIVE const char* ovel_editor_key(int key, int modifiers) {
  Editor* ed = CurrentEditor();
  if (!ed) return Reply("null");
  const ovel::edit::Key k =
      key >= 1 && key <= 7 ? static_cast<ovel::edit::Key>(key) : ovel::edit::Key::Other;
  return Answer(ed->Key({k, static_cast<unsigned>(modifiers)}));
}

// The answer to a question or menu the editor asked (by its number): a deletion confirmed
// (value 1) or not (0); a wire style chosen (0 straight, 2 elbow horizontal, 3 elbow
// vertical), the wire deleted (-1) or nothing (-2); a menu's item by its place (-1: none).
EMSCRIPTEN_KEEPALIVE const char* ovel_editor_answer(int id, int value) {
  Editor* ed = CurrentEditor();
  PageEditor& pe = ThePageEditor();
  if (!ed) return Reply("null");
  const auto it = pe.asked.find(id);
  if (it == pe.asked.end()) return Answer({});
  const Request q = it->second;
  pe.asked.erase(it);
  switch (q.kind) {
    case Request::Kind::ConfirmDelete:
      return Answer(value == 1 ? ed->ConfirmDelete(q.target) : Response{});
    case Request::Kind::ChooseWireStyle:
      if (value == -1) return Answer(ed->DeleteWire(q.target));
      if (value >= 0 && value <= 3)
        return Answer(ed->SetWireStyle(q.target, static_cast<ovel::LineStyle>(value)));
      return Answer({});
    case Request::Kind::Menu:
      if (value >= 0 && static_cast<size_t>(value) < q.menu.items.size())
        return Answer(ed->Choose(q.menu.target, q.menu.items[static_cast<size_t>(value)]));
      return Answer({});
    default:
      return Answer({});
  }
}

EMSCRIPTEN_KEEPALIVE const char* ovel_editor_undo() {
  Editor* ed = CurrentEditor();
  return ed ? Answer(ed->Undo()) : Reply("null");
}

EMSCRIPTEN_KEEPALIVE const char* ovel_editor_redo() {
  Editor* ed = CurrentEditor();
  return ed ? Answer(ed->Redo()) : Reply("null");
}

// A palette item (its number) dropped at a point of the view (CSS pixels): its body centred
// there. Refused (handled false) when its part is already on the canvas.
EMSCRIPTEN_KEEPALIVE const char* ovel_editor_place(int item, double x, double y) {
  Editor* ed = CurrentEditor();
  if (!ed) return Reply("null");
  return Answer(ed->Drop(item, ed->view().ToCanvas({x, y})));
}

// Zoom steps about the view's centre (0: back to 100 %), or the circuit fitted into the view.
EMSCRIPTEN_KEEPALIVE const char* ovel_editor_zoom(int steps) {
  Editor* ed = CurrentEditor();
  if (!ed) return Reply("null");
  return Answer(steps == 0 ? ed->ZoomTo(1.0) : ed->ZoomStep(steps));
}

EMSCRIPTEN_KEEPALIVE const char* ovel_editor_fit() {
  Editor* ed = CurrentEditor();
  return ed ? Answer(ed->Fit()) : Reply("null");
}

// 1 when a press at this view point would work a device (the page shows a hand pointer).
EMSCRIPTEN_KEEPALIVE int ovel_editor_cursor(double x, double y) {
  Editor* ed = CurrentEditor();
  return ed && ed->WorksDeviceAt({x, y}) ? 1 : 0;
}

// The circuit as the project file writes it now (UTF-8 as written; the editor's checks
// compare it byte for byte), and whether it differs from the text as loaded.
EMSCRIPTEN_KEEPALIVE const char* ovel_editor_project_text() {
  ovelcli::Session* s = CurrentSession();
  PageEditor& pe = ThePageEditor();
  pe.text = s ? ovel::WriteProjectXml(s->sim.circuit(), ovel::Prolog{}) : "";
  return pe.text.c_str();
}

}  // extern "C"
