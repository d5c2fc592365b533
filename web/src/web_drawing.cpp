// The page's schematic: the shared painters draw the circuit on the canvas surface, the page
// replays the commands; and the hand on the schematic, through the devices' hand operations
// as the desktop canvas uses them (a press and a release on a body, a click, a slider drag).
#include <emscripten/emscripten.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "circuit/hand_operated.h"
#include "render/circuit_painting.h"
#include "render/schematic_picture.h"
#include "render/style.h"
#include "render/surface/canvas_surface.h"
#include "render/surface/svg_surface.h"
#include "web_session.h"

namespace ovelweb {
namespace {

using ovel::Component;
using ovel::HandOperated;

// What the hand holds between a press and a release.
struct Grip {
  Component* body = nullptr;  // the device pressed, or whose slider is dragged
  unsigned generation = 0;    // of the session the body belongs to
  bool slider = false;
  ovel::Point down;  // where the press was, canvas units
};

struct Drawing {
  ovel::render::CanvasSurface surface;
  Grip grip;
  // Where the page finds the lists: numbers' address and count, strings' address and size.
  int32_t lists[4] = {};
  std::string reply;
};

Drawing& TheDrawing() {
  static Drawing d;
  return d;
}

ovel::Point Floor(double x, double y) {
  return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

bool Contains(const ovel::Rect& r, ovel::Point p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// The slider's rectangle on the canvas, when the component has one.
std::optional<ovel::Rect> SliderOf(const Component& c) {
  const HandOperated* hand = ovel::HandOf(&c);
  const std::optional<ovel::Rect> r = hand ? hand->sliderRect() : std::nullopt;
  if (!r) return std::nullopt;
  return ovel::Rect{c.x + r->x, c.y + r->y, r->width, r->height};
}

// The topmost body or slider at the point, as the desktop canvas picks them: later
// components lie above earlier ones, each slider above its body; an exact hit first, then
// one a unit off.
Component* BodyAt(const ovel::Circuit& circuit, ovel::Point p, bool& onSlider) {
  const auto& comps = circuit.components();
  for (int grow : {0, 1})
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
      auto grown = [grow](ovel::Rect r) {
        return ovel::Rect{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
      };
      if (const auto slider = SliderOf(**it); slider && Contains(grown(*slider), p)) {
        onSlider = true;
        return it->get();
      }
      if (Contains(grown(ovel::render::BodyRect(**it)), p)) {
        onSlider = false;
        return it->get();
      }
    }
  return nullptr;
}

ovel::PointF Local(const Component& c, double x, double y) {
  return {x - c.x, y - c.y};
}

ovel::Point LocalPoint(const Component& c, ovel::Point p) {
  return {p.x - c.x, p.y - c.y};
}

}  // namespace
}  // namespace ovelweb

using namespace ovelweb;

extern "C" {

// Draws the circuit into a `width` x `height` pixel view at `zoom`, the canvas point
// (originX, originY) at its top-left corner, on white; returns the address of four numbers:
// the commands' address and count of doubles, the strings' address and size in bytes.
EMSCRIPTEN_KEEPALIVE const int32_t* ovel_paint(double width, double height, double zoom,
                                               double originX, double originY) {
  Drawing& d = TheDrawing();
  ovel::render::CanvasSurface& s = d.surface;
  s.Clear();
  s.FillRect({0, 0, width, height}, ovel::render::argb::kWhite);
  if (ovelcli::Session* session = CurrentSession()) {
    s.Save();
    s.Scale(zoom, zoom);
    s.Translate(-originX, -originY);
    const ovel::Point corner = Floor(originX, originY);
    const ovel::Rect visible{corner.x, corner.y, static_cast<int>(std::ceil(width / zoom)) + 1,
                             static_cast<int>(std::ceil(height / zoom)) + 1};
    ovel::render::PaintCircuit(s, session->sim.circuit(), visible);
    s.Restore();
  }
  d.lists[0] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(s.numbers().data()));
  d.lists[1] = static_cast<int32_t>(s.numbers().size());
  d.lists[2] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(s.strings().data()));
  d.lists[3] = static_cast<int32_t>(s.strings().size());
  return d.lists;
}

// The canvas area a picture of the schematic shows (as `ovelsimu-cli render` draws it):
// {"x", "y", "width", "height"}.
EMSCRIPTEN_KEEPALIVE const char* ovel_picture_area() {
  Drawing& d = TheDrawing();
  ovelcli::Session* s = CurrentSession();
  const ovel::Rect r = s ? ovel::render::PictureArea(s->sim.circuit()) : ovel::Rect{0, 0, 1, 1};
  d.reply = nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}.dump();
  return d.reply.c_str();
}

// The body of the component at this place in the circuit's list (the state's "index") on
// the canvas, with its slider when it has one: {"x", "y", "width", "height", "slider":
// {"x", …} or null}, or null.
EMSCRIPTEN_KEEPALIVE const char* ovel_body_rect(int index) {
  Drawing& d = TheDrawing();
  d.reply = "null";
  ovelcli::Session* s = CurrentSession();
  if (s && index >= 0 && static_cast<size_t>(index) < s->sim.circuit().size()) {
    const Component& c = s->sim.circuit().at(static_cast<size_t>(index));
    auto json = [](const ovel::Rect& r) {
      return nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    };
    nlohmann::json body = json(ovel::render::BodyRect(c));
    const std::optional<ovel::Rect> slider = SliderOf(c);
    body["slider"] = slider ? json(*slider) : nlohmann::json(nullptr);
    d.reply = body.dump();
  }
  return d.reply.c_str();
}

// The SVG document of a part picture, by its number; empty past the last.
EMSCRIPTEN_KEEPALIVE const char* ovel_picture_svg(int index) {
  Drawing& d = TheDrawing();
  d.reply = index >= 0 && index < ovel::render::kPictureCount
                ? std::string(ovel::render::PictureSvg(static_cast<ovel::render::Picture>(index)))
                : std::string();
  return d.reply.c_str();
}

// 1 when the hand would work a device at this canvas point (the page shows a hand cursor).
EMSCRIPTEN_KEEPALIVE int ovel_cursor_at(double x, double y) {
  ovelcli::Session* s = CurrentSession();
  bool onSlider = false;
  Component* c = s ? BodyAt(s->sim.circuit(), Floor(x, y), onSlider) : nullptr;
  return c && ovel::HandOf(c) ? 1 : 0;
}

// The left button goes down at a canvas point: a device's slider is gripped, or the device
// is pressed (a press on one of its pins is for wiring, not for the device). 1 when a
// device took it.
EMSCRIPTEN_KEEPALIVE int ovel_hand_down(double x, double y) {
  Grip& grip = TheDrawing().grip;
  grip = {};
  ovelcli::Session* s = CurrentSession();
  if (!s) return 0;
  const ovel::Point p = Floor(x, y);
  bool onSlider = false;
  Component* c = BodyAt(s->sim.circuit(), p, onSlider);
  HandOperated* hand = c ? ovel::HandOf(c) : nullptr;
  if (!hand) return 0;
  grip = {c, SessionGeneration(), onSlider, p};
  if (onSlider) {
    hand->SlideTo(Local(*c, x, y));
    return 1;
  }
  if (s->sim.circuit().FindPinAt(p).valid()) return 0;
  hand->Press(LocalPoint(*c, p));
  return 1;
}

// The pointer moves with the button down: a gripped slider follows it.
EMSCRIPTEN_KEEPALIVE void ovel_hand_move(double x, double y) {
  const Grip& grip = TheDrawing().grip;
  if (grip.body && grip.slider && grip.generation == SessionGeneration())
    if (HandOperated* hand = ovel::HandOf(grip.body)) hand->SlideTo(Local(*grip.body, x, y));
}

// The button comes up: the device under the pointer is let go; on the device pressed and
// without a drag, that is a click on it. Returns the window the click opens (0 none, 1 the
// oscilloscope, 2 the single-channel oscilloscope).
EMSCRIPTEN_KEEPALIVE int ovel_hand_up(double x, double y) {
  ovelcli::Session* s = CurrentSession();
  const Grip was = TheDrawing().grip;
  TheDrawing().grip = {};
  // A body of a run that another load replaced is gone: nothing of it is touched.
  if (!s || was.slider || (was.body && was.generation != SessionGeneration())) return 0;
  const ovel::Point p = Floor(x, y);
  bool onSlider = false;
  Component* c = BodyAt(s->sim.circuit(), p, onSlider);
  HandOperated* hand = c ? ovel::HandOf(c) : nullptr;
  if (!hand) return 0;
  hand->Release(LocalPoint(*c, p));
  const bool click = c == was.body && std::abs(p.x - was.down.x) + std::abs(p.y - was.down.y) <= 3;
  if (click && !s->sim.circuit().FindPinAt(p).valid())
    return static_cast<int>(hand->Click(LocalPoint(*c, p)));
  return 0;
}

}  // extern "C"
