// What is selected on the canvas: any number of objects (bodies, sliders, the welcome
// box) and wires, and the bend point of a single selected wire that the Delete key
// removes. Wires are held by index, which only holds while no wire comes or goes.
#pragma once

#include <QRect>
#include <vector>

#include "circuit/circuit.h"
#include "schematic/canvas_object.h"

namespace ovelapp {

class CanvasSelection {
 public:
  // The single selected wire (exactly one wire and no object) or -1.
  int singleWire() const;
  // The single selected object (exactly one object and no wire) or none.
  CanvasObject singleObject() const;
  const std::vector<CanvasObject>& objects() const { return objects_; }
  const std::vector<int>& wires() const { return wires_; }
  // The selected components' bodies, in selection order.
  std::vector<ovel::Component*> bodies() const;
  bool Contains(const CanvasObject& o) const;
  bool Contains(int wire) const;
  int bend() const { return bend_; }
  void SetBend(int bend) { bend_ = bend; }

  void Only(const CanvasObject& o);  // none: clears
  void OnlyWire(int wire);
  void Toggle(const CanvasObject& o);
  void ToggleWire(int wire);
  void All(const ovel::Circuit& circuit);
  // The bodies and wires lying wholly inside a rectangle (canvas units), added to the
  // selection or replacing it.
  void Band(const QRect& band, const ovel::Circuit& circuit, bool add);
  void Remove(const CanvasObject& o);

  // The circuit was replaced: only the welcome box may stay selected.
  void CircuitReplaced(const ovel::Circuit& circuit);
  // The circuit was edited: drops what is gone.
  void Prune(const ovel::Circuit& circuit);

 private:
  std::vector<CanvasObject> objects_;
  std::vector<int> wires_;
  int bend_ = -1;
  size_t wireCount_ = 0;  // wires when the selection was last checked
};

}  // namespace ovelapp
