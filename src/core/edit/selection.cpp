/*
 * Keeps the selected objects by component pointer, the selected wires by index, and one bend
 * number, and changes them for clicks, toggles and bands. Selecting anew or toggling resets the
 * bend to -1, so SetBend has to come afterwards. Pointers and indices can go stale when the
 * circuit changes: Prune has to run after an edit, and CircuitReplaced after a replacement, before
 * the selection is used again.
 */
#include "edit/selection.h"

#include <algorithm>

#include "circuit/hand_operated.h"
#include "edit/hit_test.h"
#include "render/wire_route.h"

namespace ovel::edit {
namespace {

// Takes the item out of the list, or adds it at the end.
template <typename T>
void Flip(std::vector<T>& list, const T& item) {
  // An item taken out and toggled back in goes to the end, which changes the order bodies()
  // reports.
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end())
    list.erase(it);
  else
    list.push_back(item);
}

// Both corners of the band belong to it.
bool Inside(const Rect& band, Point p) {
  return p.x >= band.x && p.x < band.x + band.width && p.y >= band.y && p.y < band.y + band.height;
}

bool Inside(const Rect& band, const Rect& r) {
  // Shared edges count as inside: a band from 0 to 100 takes a body at 80 that is 20 wide, but not
  // one at 81.
  return r.x >= band.x && r.y >= band.y && r.x + r.width <= band.x + band.width &&
         r.y + r.height <= band.y + band.height;
}

}  // namespace

int Selection::singleWire() const {
  return objects_.empty() && wires_.size() == 1 ? wires_[0] : -1;
}

Object Selection::singleObject() const {
  return wires_.empty() && objects_.size() == 1 ? objects_[0] : Object{};
}

std::vector<Component*> Selection::bodies() const {
  std::vector<Component*> result;
  for (const Object& o : objects_)
    if (o.isBody()) result.push_back(o.comp);
  return result;
}

bool Selection::Contains(const Object& o) const {
  return std::find(objects_.begin(), objects_.end(), o) != objects_.end();
}

bool Selection::Contains(int wire) const {
  return std::find(wires_.begin(), wires_.end(), wire) != wires_.end();
}

void Selection::Only(const Object& o) {
  objects_.clear();
  if (o) objects_.push_back(o);
  wires_.clear();
  bend_ = -1;
}

void Selection::OnlyWire(int wire) {
  objects_.clear();
  wires_ = {wire};
  bend_ = -1;
}

void Selection::Toggle(const Object& o) {
  Flip(objects_, o);
  bend_ = -1;
}

void Selection::ToggleWire(int wire) {
  Flip(wires_, wire);
  bend_ = -1;
}

void Selection::All(const Circuit& circuit) {
  Only({});
  for (const auto& c : circuit.components()) objects_.push_back({ObjectKind::Body, c.get()});
  for (size_t w = 0; w < circuit.wires().size(); ++w) wires_.push_back(static_cast<int>(w));
}

void Selection::Band(const Rect& band, const Circuit& circuit, bool add) {
  if (!add) Only({});
  bend_ = -1;
  for (const auto& c : circuit.components()) {
    const Object o{ObjectKind::Body, c.get()};
    // Contains keeps an already selected body from entering twice; with two copies, Toggle would
    // take out just one.
    if (Inside(band, BodyRect(*c)) && !Contains(o)) objects_.push_back(o);
  }
  const auto& wires = circuit.wires();
  for (size_t w = 0; w < wires.size(); ++w) {
    const auto route = render::RouteWire(render::WireAnchors(wires[w]), wires[w].style);
    // all_of is true for an empty range, so without the first test a wire with no route points
    // would be selected by every band.
    const bool inside =
        !route.points.empty() && std::all_of(route.points.begin(), route.points.end(),
                                             [&](Point p) { return Inside(band, p); });
    if (inside && !Contains(static_cast<int>(w))) wires_.push_back(static_cast<int>(w));
  }
}

void Selection::Remove(const Object& o) {
  std::erase(objects_, o);
}

void Selection::CircuitReplaced(const Circuit& circuit) {
  // Decided by kind alone, without following the component pointers, which may belong to the
  // circuit that was replaced.
  std::erase_if(objects_, [](const Object& o) { return o.kind != ObjectKind::Welcome; });
  wires_.clear();
  bend_ = -1;
  wireCount_ = circuit.wires().size();
}

void Selection::Prune(const Circuit& circuit) {
  std::erase_if(objects_, [&circuit](const Object& o) {
    if (!o.comp) return false;
    // Asked first, so a component no longer listed is dropped before HandOf is given its pointer.
    // A slider also goes when its device no longer reports a rectangle for it.
    if (circuit.IndexOf(o.comp) < 0) return true;
    const HandOperated* hand = HandOf(o.comp);
    return o.kind == ObjectKind::Slider && !(hand && hand->sliderRect());
  });
  // Wire indices only mean the same wires while none came or went.
  if (circuit.wires().size() != wireCount_) {
    wires_.clear();
    wireCount_ = circuit.wires().size();
  }
  const int wire = singleWire();
  // A negative wire ends the test before it can be used as an index. On a wire with 2 bends, a
  // bend of 2 or more is reset, while -1 stays as it is.
  if (wire < 0 ||
      bend_ >= static_cast<int>(circuit.wires()[static_cast<size_t>(wire)].bends.size()))
    bend_ = -1;
}

}  // namespace ovel::edit
