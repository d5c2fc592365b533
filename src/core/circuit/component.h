// Base of every component class: port records in pin-index order, the body's
// place on the canvas, the label, and the per-tick behaviour.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/kind_info.h"
#include "circuit/port.h"

namespace ovel {

class Circuit;
class Nets;
class StateReader;
class StateWriter;
class TSimuMCU;

// Runs one interpreter step for the microcontroller's tick.
class ProgramStep {
 public:
  virtual ~ProgramStep() = default;
  virtual void Step(TSimuMCU& mcu, struct TickContext& ctx) = 0;
};

struct TickContext {
  double deltaTime = 0.0;
  double newTime = 0.0;
  double motorRate = 200.0;
  Nets& nets;
  PendingPorts& pending;
  ProgramStep* program = nullptr;
};

class Component {
 public:
  // The kind's descriptor must outlive the component (descriptors are constants).
  explicit Component(const KindInfo& kind);
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  OwnerType type() const { return kind_->row.ownerType; }
  const KindInfo& kind() const { return *kind_; }
  const KindSpec& kindSpec() const { return kind_->row; }
  const char* className() const { return kindSpec().className; }

  std::span<TSimuPortInfo> ports() { return ports_; }
  std::span<const TSimuPortInfo> ports() const { return ports_; }
  TSimuPortInfo& port(int i) { return ports_[static_cast<size_t>(i)]; }
  const TSimuPortInfo& port(int i) const { return ports_[static_cast<size_t>(i)]; }
  int pinCount() const { return static_cast<int>(ports_.size()); }

  // Per-tick behaviour; reads current values through ctx.nets and writes only by queueing.
  virtual void Tick(TickContext& ctx) {}
  // Device state by field name, for the runner's JSON and for tests.
  virtual void DumpState(nlohmann::json& out) const;
  // The whole state a tick depends on and a view shows: the port records' values and
  // the device's own fields (SaveFields, usually declared with OVEL_COMPONENT_STATE).
  // Loading into a component of the same kind makes it act exactly as the saved one.
  void SaveState(StateWriter& out) const;
  void LoadState(StateReader& in);
  virtual void SaveFields(StateWriter& out) const {}
  virtual void LoadFields(StateReader& in) {}
  // Called once on creation with the palette item's instance number: some kinds build a
  // variant from it (push button S2 is the normally closed one).
  virtual void ApplyModel(int model) {}
  // Gives the device a state that shows what its body can draw (lit, turned, showing
  // digits or text), for a sheet of every part; the palette item's model number lets
  // the instances of one kind differ. Kinds with nothing to show keep their state.
  virtual void ShowSample(int model) {}
  // Whether the contact between two of this component's pins is made right now; only
  // asked for pins listed as each other's partners (TSimuPortInfo::partners).
  virtual bool ContactMade(int pin, int partner) const { return false; }

  // The view clears this once it has scheduled the body's redrawing; drawing itself
  // only reads the component.
  void Repaint() { needsRepaint = true; }

  int bodyWidth = 0;
  int bodyHeight = 0;
  int x = 0;  // body's top-left corner on the canvas
  int y = 0;
  std::string label;
  // The palette item it was made from: its model number survives in the file even when
  // a later duplicate took over its slot.
  const PaletteItem* paletteItem = nullptr;
  bool needsRepaint = true;
  Circuit* circuit = nullptr;  // set while the component is listed in a circuit

 protected:
  // Called when something the nets depend on (a contact) changes.
  void TopologyChanged();
  // Called when the hand changed the device's state between ticks (a press, a flip, a
  // slide): a recorded run takes it as an input from outside.
  void HandMoved();

 private:
  const KindInfo* kind_;
  std::vector<TSimuPortInfo> ports_;  // never resized after construction
};

}  // namespace ovel
