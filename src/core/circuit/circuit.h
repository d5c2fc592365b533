// The circuit: components in placement order, one singleton slot per palette item, wires
// between pins, and the topology version that the net cache follows.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/component.h"
#include "circuit/geometry.h"
#include "circuit/nets.h"

namespace ovel {

struct PinRef {
  Component* comp = nullptr;
  int pin = -1;

  bool valid() const { return comp != nullptr && pin >= 0 && pin < comp->pinCount(); }
  TSimuPortInfo& port() const { return comp->port(pin); }
  bool operator==(const PinRef&) const = default;
};

// The canvas's four routings, in the canvas's order.
enum class LineStyle : uint8_t { Straight = 0, Curved = 1, ElbowHorizontal = 2, ElbowVertical = 3 };

struct Wire {
  PinRef src;  // an end left unattached (from a file) has no component
  PinRef dst;
  LineStyle style = LineStyle::Straight;
  std::vector<Point> bends;  // from source to destination, ends excluded
};

// A wire as the project file sees it: its ends by (component index, pin index), -1 for
// an unattached end. It stays meaningful while its components are taken out and put
// back, which a pointer would not.
struct WireRecord {
  int srcComp = -1, srcPin = -1;
  int dstComp = -1, dstPin = -1;
  LineStyle style = LineStyle::Straight;
  std::vector<Point> bends;
  bool operator==(const WireRecord&) const = default;
};

// A component taken out of the circuit, with all that putting it back needs: its place
// in the placement order, its slot and the wires that were on its pins. The component
// itself (pins, port records, device state) travels along unchanged.
struct TakenComponent {
  std::unique_ptr<Component> component;
  size_t index = 0;
  bool slotted = false;                              // it held its palette item's slot
  std::vector<std::pair<size_t, WireRecord>> wires;  // by wire index, ascending
};

// Canvas point of a pin: its body's corner plus the pin's offset.
Point PinPoint(const Component& c, int pin);

// Builds a component of a kind with its pins, port records and initial state. The circuit
// is given one (kinds/factory.h has the one that knows every kind), so that it need not
// know the device classes above it.
using ComponentMaker = std::unique_ptr<Component> (*)(OwnerType type);

class Circuit {
 public:
  explicit Circuit(ComponentMaker make);
  ~Circuit();
  Circuit(const Circuit&) = delete;
  Circuit& operator=(const Circuit&) = delete;

  // ---- components, in placement order
  size_t size() const { return components_.size(); }
  Component& at(size_t index) const { return *components_[index]; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  int IndexOf(const Component* c) const;  // -1 when not listed

  // The palette click: nothing when the item's slot is taken.
  Component* Place(const PaletteItem& item);
  // Creates, lists, names and slots a component whatever the slot holds (project reader).
  Component& Create(const PaletteItem& item);
  // Clears the component's slot, drops its wires and destroys it.
  void Remove(Component* c);
  // Destroys every component, last-created first, and clears all slots.
  void RemoveAllComponents();
  // Takes a component out with its wires, clearing its slot; PutBack() undoes it exactly
  // (same place, slot, pins, device state and wires) when the circuit is otherwise as
  // it was left.
  TakenComponent TakeOut(size_t index);
  void PutBack(TakenComponent taken);
  void Move(size_t index, Point corner);

  // nullptr for an empty slot or one beyond every palette item.
  Component* slot(int s) const {
    return s >= 0 && static_cast<size_t>(s) < slots_.size() ? slots_[static_cast<size_t>(s)]
                                                            : nullptr;
  }
  int SlotOf(const Component* c) const;  // -1 when in no slot
  static constexpr int kMcuSlot = 14;
  Component* mcu() const { return slots_[kMcuSlot]; }

  // ---- wires
  const std::vector<Wire>& wires() const { return wires_; }
  // True when a wire joins a and b directly (either direction).
  bool Linked(PinRef a, PinRef b) const;
  // A new straight wire from a to b; -1 (and nothing) when they are already joined directly.
  int Connect(PinRef a, PinRef b);
  // Adds a wire as read from a file: no rule is checked, ends may be unattached.
  void AddWire(Wire w);
  void RemoveWire(size_t index);
  void SetWireStyle(size_t index, LineStyle style) { wires_.at(index).style = style; }
  void SetWireBends(size_t index, std::vector<Point> bends) {
    wires_.at(index).bends = std::move(bends);
  }
  // A wire by component and pin indices, and back; InsertWire puts it at `index`.
  WireRecord RecordOf(const Wire& w) const;
  Wire WireOf(const WireRecord& r) const;
  void InsertWire(size_t index, const WireRecord& r);

  // ---- pins
  // Every pin of every component, by port id (components in list order, pins in index order).
  const std::vector<TSimuPortInfo*>& pins() const { return pins_; }
  PinRef RefOf(const TSimuPortInfo& port) const { return {port.owner, port.pinIndex}; }
  // (component index, pin index) of a pin, (-1, -1) when it is not a listed component's pin.
  std::pair<int, int> LocatePin(PinRef p) const;
  PinRef PinShapeAt(int component, int pin) const;
  // The first pin of one component whose 7 x 7 hit square holds the point.
  static PinRef ComponentPinAt(Component& c, Point p);
  // The hit pin, later-placed components first.
  PinRef FindPinAt(Point p) const;

  // ---- topology and nets
  uint64_t topologyVersion() const { return version_; }
  void TopologyChanged() { ++version_; }
  // Moves whenever the hand changes a device's state (see Component::HandMoved).
  uint64_t handVersion() const { return handVersion_; }
  void HandMoved() { ++handVersion_; }
  Nets& nets() { return nets_; }

  // Components ask the view to repaint them; true when any is marked.
  bool AnyRepaintPending() const;

 private:
  void Renumber();
  void DropWiresOf(const Component* c);

  ComponentMaker make_;
  std::vector<std::unique_ptr<Component>> components_;
  Component*& SlotRef(int s);
  std::vector<Component*> slots_;
  std::vector<Wire> wires_;
  std::vector<TSimuPortInfo*> pins_;
  std::vector<int> pinComponent_;  // by port id: the index of the pin's component
  uint64_t version_ = 1;
  uint64_t handVersion_ = 0;
  Nets nets_;
};

}  // namespace ovel
