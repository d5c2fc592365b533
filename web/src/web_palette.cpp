// The page's palette: the catalogue's groups and items with their captions and one-line
// descriptions (in the Chinese the library holds; the page translates them with the desktop
// program's translation), which items are on the circuit, and each item's icon drawn by the
// shared painters as a sample part, as the desktop palette draws an item without a picture.
// Also the empty circuit the page's New starts from, written by the library's writer.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "circuit/component.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "project/project_file.h"
#include "render/paint_component.h"
#include "render/surface/canvas_surface.h"
#include "web_lists.h"
#include "web_session.h"

namespace ovelweb {
namespace {

// The icons' size on the page, in CSS pixels, as the desktop palette shows them.
constexpr double kIconSize = 38;

struct PaletteReplies {
  ovel::render::CanvasSurface surface;
  int32_t lists[4] = {};
  std::string reply;
};

PaletteReplies& Replies() {
  static PaletteReplies r;
  return r;
}

const char* Reply(std::string text) {
  Replies().reply = std::move(text);
  return Replies().reply.c_str();
}

}  // namespace
}  // namespace ovelweb

using namespace ovelweb;

extern "C" {

// The palette in display order: [{"group": 0..3, "groupCaption", "item", "caption",
// "description", "slot"}].
EMSCRIPTEN_KEEPALIVE const char* ovel_palette_items() {
  nlohmann::json list = nlohmann::json::array();
  for (const ovel::PaletteItem& item : ovel::Palette()) {
    const ovel::KindInfo* kind = ovel::FindKind(item.type);
    list.push_back({{"group", static_cast<int>(item.group)},
                    {"groupCaption", ovel::PaletteGroupCaption(item.group)},
                    {"item", item.item},
                    {"caption", item.caption},
                    {"description", kind && kind->description ? kind->description : ""},
                    {"slot", item.slot}});
  }
  return Reply(list.dump());
}

// For each palette item in display order, the index in the circuit's list of the part that
// fills its slot, or -1 when the item is free.
EMSCRIPTEN_KEEPALIVE const char* ovel_palette_placed() {
  nlohmann::json list = nlohmann::json::array();
  const ovelcli::Session* s = CurrentSession();
  for (const ovel::PaletteItem& item : ovel::Palette()) {
    int index = -1;
    if (s) {
      const ovel::Circuit& circuit = s->sim.circuit();
      if (const ovel::Component* c = circuit.slot(item.slot)) index = circuit.IndexOf(c);
    }
    list.push_back(index);
  }
  return Reply(list.dump());
}

// The icon of the palette item at this place in the display order, for a square canvas of
// `pixels` device pixels: a sample of its part drawn by its painter, scaled to fit. Returns
// the four numbers ovel_paint does (commands' address and count, strings' address and size);
// an empty list past the last item.
EMSCRIPTEN_KEEPALIVE const int32_t* ovel_palette_icon(int index, double pixels) {
  PaletteReplies& r = Replies();
  ovel::render::CanvasSurface& s = r.surface;
  s.Clear();
  const auto items = ovel::Palette();
  if (index >= 0 && static_cast<size_t>(index) < items.size()) {
    const ovel::PaletteItem& item = items[static_cast<size_t>(index)];
    const ovel::KindInfo* kind = ovel::FindKind(item.type);
    if (kind) {
      std::unique_ptr<ovel::Component> part = kind->make();
      part->ApplyModel(item.model);
      part->ShowSample(item.model);
      const double scale = std::min(1.0, kIconSize / std::max(part->bodyWidth, part->bodyHeight)) *
                           pixels / kIconSize;
      s.Save();
      s.Translate((pixels - part->bodyWidth * scale) / 2, (pixels - part->bodyHeight * scale) / 2);
      s.Scale(scale, scale);
      ovel::render::PaintComponent(s, *part);
      s.Restore();
    }
  }
  return ListsOf(s, r.lists);
}

// The project text of a circuit without parts, as the library writes one: what New opens.
EMSCRIPTEN_KEEPALIVE const char* ovel_empty_project() {
  const ovel::Circuit empty(ovel::CreateComponent);
  return Reply(ovel::WriteProjectXml(empty));
}

}  // extern "C"
