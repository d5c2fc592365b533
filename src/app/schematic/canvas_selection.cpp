/*
 * Keeps the selection as two lists, objects by component pointer and wires by index into the
 * circuit, plus one current bend point that counts only while a single wire is selected alone.
 * Clicks replace or toggle entries, and a rubber band collects what it encloses. Pointers and
 * indices go stale when the model changes, so Prune must follow an edit and CircuitReplaced a new
 * circuit; both also record the wire count that the next Prune compares.
 */
#include "schematic/canvas_selection.h"

#include <algorithm>

#include "circuit/hand_operated.h"
#include "schematic/circuit_painting.h"
#include "schematic/wire_route.h"

namespace ovelapp {
namespace {

// Takes the item out of the list, or adds it at the end.
template <typename T>
void Flip(std::vector<T>& list, const T& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end())
    list.erase(it);
  else
    list.push_back(item);
}

}  // namespace

// Wire 3 alone gives 3; with a body also selected, or a second wire, the result is -1.
int CanvasSelection::singleWire() const {
  return objects_.empty() && wires_.size() == 1 ? wires_[0] : -1;
}

CanvasObject CanvasSelection::singleObject() const {
  return wires_.empty() && objects_.size() == 1 ? objects_[0] : CanvasObject{};
}

std::vector<ovel::Component*> CanvasSelection::bodies() const {
  std::vector<ovel::Component*> result;
  for (const CanvasObject& o : objects_)
    if (o.isBody()) result.push_back(o.comp);
  return result;
}

bool CanvasSelection::Contains(const CanvasObject& o) const {
  return std::find(objects_.begin(), objects_.end(), o) != objects_.end();
}

bool CanvasSelection::Contains(int wire) const {
  return std::find(wires_.begin(), wires_.end(), wire) != wires_.end();
}

// An empty object clears the whole selection, which All and Band use as their reset.
void CanvasSelection::Only(const CanvasObject& o) {
  objects_.clear();
  if (o) objects_.push_back(o);
  wires_.clear();
  bend_ = -1;
}

void CanvasSelection::OnlyWire(int wire) {
  objects_.clear();
  wires_ = {wire};
  bend_ = -1;
}

// Equality covers kind and component, so a body and its slider are separate entries.
void CanvasSelection::Toggle(const CanvasObject& o) {
  Flip(objects_, o);
  bend_ = -1;
}

void CanvasSelection::ToggleWire(int wire) {
  Flip(wires_, wire);
  bend_ = -1;
}

void CanvasSelection::All(const ovel::Circuit& circuit) {
  Only({});
  for (const auto& c : circuit.components()) objects_.push_back({ObjectKind::Body, c.get()});
  for (size_t w = 0; w < circuit.wires().size(); ++w) wires_.push_back(static_cast<int>(w));
}

void CanvasSelection::Band(const QRect& band, const ovel::Circuit& circuit, bool add) {
  if (!add) Only({});
  bend_ = -1;
  for (const auto& c : circuit.components()) {
    const CanvasObject o{ObjectKind::Body, c.get()};
    if (band.contains(BodyRect(*c)) && !Contains(o)) objects_.push_back(o);
  }
  const auto& wires = circuit.wires();
  for (size_t w = 0; w < wires.size(); ++w) {
    const auto route = RouteWire(WireAnchors(wires[w]), wires[w].style);
    // all_of is true for an empty range, so without the first test a wire with no route points
    // would count as inside.
    const bool inside = !route.points.empty() &&
                        std::all_of(route.points.begin(), route.points.end(),
                                    [&](ovel::Point p) { return band.contains(QPoint(p.x, p.y)); });
    // Duplicates can arise only when adding to an earlier selection.
    if (inside && !Contains(static_cast<int>(w))) wires_.push_back(static_cast<int>(w));
  }
}

void CanvasSelection::Remove(const CanvasObject& o) {
  std::erase(objects_, o);
}

void CanvasSelection::CircuitReplaced(const ovel::Circuit& circuit) {
  // Decides by kind alone, so pointers to components of the old circuit are never followed.
  std::erase_if(objects_, [](const CanvasObject& o) { return o.kind != ObjectKind::Welcome; });
  wires_.clear();
  bend_ = -1;
  wireCount_ = circuit.wires().size();
}

void CanvasSelection::Prune(const ovel::Circuit& circuit) {
  std::erase_if(objects_, [&circuit](const CanvasObject& o) {
    if (!o.comp) return false;
    // Membership is tested before HandOf receives the pointer, which may belong to a removed
    // component.
    if (circuit.IndexOf(o.comp) < 0) return true;
    const ovel::HandOperated* hand = ovel::HandOf(o.comp);
    return o.kind == ObjectKind::Slider && !(hand && hand->sliderRect());
  });
  // Wire indices only mean the same wires while none came or went.
  if (circuit.wires().size() != wireCount_) {
    wires_.clear();
    wireCount_ = circuit.wires().size();
  }
  const int wire = singleWire();
  // Stale wire indices are gone by now, so the lookup stays in range. With two bends left, bend 1
  // is kept and bend 2 is dropped.
  if (wire < 0 ||
      bend_ >= static_cast<int>(circuit.wires()[static_cast<size_t>(wire)].bends.size()))
    bend_ = -1;
}

}  // namespace ovelapp
