// The page's schematic: the shared painters draw the circuit and the editor's overlay on the
// canvas surface, the page replays the commands. The hand on the schematic is the editor's
// (web_editor.cpp).
#include <emscripten/emscripten.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "edit/hit_test.h"
#include "render/circuit_painting.h"
#include "render/edit_overlay.h"
#include "render/schematic_picture.h"
#include "render/style.h"
#include "render/surface/canvas_surface.h"
#include "render/surface/svg_surface.h"
#include "web_editor.h"
#include "web_lists.h"
#include "web_session.h"

namespace ovelweb {
namespace {

struct Drawing {
  ovel::render::CanvasSurface surface;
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

}  // namespace
}  // namespace ovelweb

using namespace ovelweb;

extern "C" {

// Draws the circuit and the editor's overlay into a `width` x `height` pixel view at `zoom`,
// the canvas point (originX, originY) at its top-left corner, on white; returns the address of four
// numbers: the commands' address and count of doubles, the strings' address and size in bytes.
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
    if (const ovel::edit::Editor* editor = CurrentEditor())
      ovel::render::PaintEditOverlay(s, editor->Overlay());
    s.Restore();
  }
  return ListsOf(s, d.lists);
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
    const ovel::Component& c = s->sim.circuit().at(static_cast<size_t>(index));
    auto json = [](const ovel::Rect& r) {
      return nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    };
    nlohmann::json body = json(ovel::render::BodyRect(c));
    const std::optional<ovel::Rect> slider = ovel::edit::SliderRect(c);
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

}  // extern "C"
