// What is selected: any number of objects (bodies, sliders, the welcome box) and wires,
// and the bend point of a single selected wire that the Delete key removes. Wires are
// held by index, which only holds while no wire comes or goes.
#pragma once

#include <vector>

#include "circuit/circuit.h"
#include "edit/object.h"

namespace ovel::edit {

class Selection {
 public:
  // The single selected wire (exactly one wire and no object) or -1.
  int singleWire() const;
  // The single selected object (exactly one object and no wire) or none.
  Object singleObject() const;
  const std::vector<Object>& objects() const { return objects_; }
  const std::vector<int>& wires() const { return wires_; }
  // The selected components' bodies, in selection order.
  std::vector<Component*> bodies() const;
  bool Contains(const Object& o) const;
  bool Contains(int wire) const;
  int bend() const { return bend_; }
  void SetBend(int bend) { bend_ = bend; }
  bool empty() const { return objects_.empty() && wires_.empty(); }

  void Only(const Object& o);  // none: clears
  void OnlyWire(int wire);
  void Toggle(const Object& o);
  void ToggleWire(int wire);
  void All(const Circuit& circuit);
  // The bodies and wires lying wholly inside a rectangle (canvas units, both corners
  // included), added to the selection or replacing it.
  void Band(const Rect& band, const Circuit& circuit, bool add);
  void Remove(const Object& o);

  // The circuit was replaced: only the welcome box may stay selected.
  void CircuitReplaced(const Circuit& circuit);
  // The circuit was edited: drops what is gone.
  void Prune(const Circuit& circuit);

 private:
  std::vector<Object> objects_;
  std::vector<int> wires_;
  int bend_ = -1;
  size_t wireCount_ = 0;  // wires when the selection was last checked
};

}  // namespace ovel::edit
