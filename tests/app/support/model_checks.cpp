/*
 * Compares what the window's canvas, editor, history and run buttons show with the circuit and the
 * run control behind them. ModelFault runs the checks in a fixed order, the circuit first, and
 * each later one runs only while the fault text is still empty, so the first inconsistency is the
 * one reported. The selection and pending-wire checks look parts up in the component list, which
 * the circuit check has by then found free of empty entries. The checks only read, so a test can
 * call ModelFault between any two actions.
 */
#include "support/model_checks.h"

#include <QAction>
#include <QPushButton>
#include "edit/history.h"
#include <algorithm>

#include "documents/project_document.h"
#include "kinds/registry.h"
#include "schematic/canvas.h"
#include "schematic/schematic_editor.h"
#include "shell/main_window.h"

namespace ovelapp::testing {
namespace {

// A pin end is either unattached (no component, as a file may leave it) or a pin of a
// listed component.
bool PinListed(const ovel::Circuit& circuit, const ovel::PinRef& pin, bool mayBeLoose) {
  // Only wire ends may be loose; net pins and the start of a pending wire must have a component.
  if (!pin.comp) return mayBeLoose;
  // The list lookup must come first: it stops the expression before pinCount() is called on a part
  // that is gone. With 2 pins, indices 0 and 1 pass and 2 fails.
  return circuit.IndexOf(pin.comp) >= 0 && pin.pin >= 0 && pin.pin < pin.comp->pinCount();
}

QString CircuitFault(const ovel::Circuit& circuit) {
  size_t pinCount = 0;
  for (const auto& c : circuit.components()) {
    if (!c) return QStringLiteral("an empty entry in the component list");
    pinCount += static_cast<size_t>(c->pinCount());
  }
  // An empty slot is fine; a filled one must point into the component list.
  for (int s = 0; s < ovel::SlotCount(); ++s) {
    const ovel::Component* c = circuit.slot(s);
    if (c && circuit.IndexOf(c) < 0) return QStringLiteral("slot %1 holds a removed part").arg(s);
  }
  // Parts with 40 and 2 pins need exactly 42 entries here. The count reveals missing or leftover
  // pins, and the loop below checks whose they are.
  if (circuit.pins().size() != pinCount)
    return QStringLiteral("%1 pins listed for the nets, the parts have %2")
        .arg(circuit.pins().size())
        .arg(pinCount);
  for (const ovel::TSimuPortInfo* port : circuit.pins())
    if (!PinListed(circuit, circuit.RefOf(*port), false))
      return QStringLiteral("the nets list a pin of a removed part");
  for (size_t i = 0; i < circuit.wires().size(); ++i) {
    const ovel::Wire& w = circuit.wires()[i];
    if (!PinListed(circuit, w.src, true) || !PinListed(circuit, w.dst, true))
      return QStringLiteral("wire %1 ends on a removed part").arg(i);
  }
  return {};
}

QString SelectionFault(const SchematicCanvas& canvas, const ovel::Circuit& circuit) {
  const CanvasSelection& selection = canvas.selection();
  for (const CanvasObject& o : selection.objects()) {
    switch (o.kind) {
      case ObjectKind::None:
        return QStringLiteral("an empty object is selected");
      case ObjectKind::Welcome:
        // The welcome box has no component to look up, so its rectangle on the canvas decides.
        if (!canvas.welcomeRect()) return QStringLiteral("the welcome box is selected but gone");
        break;
      case ObjectKind::Body:
      case ObjectKind::Slider:
        if (circuit.IndexOf(o.comp) < 0) return QStringLiteral("a removed part is selected");
        break;
    }
  }
  // A copy, because the sort below would otherwise disturb the selection's own order.
  std::vector<int> wires = selection.wires();
  for (int w : wires)
    if (w < 0 || static_cast<size_t>(w) >= circuit.wires().size())
      return QStringLiteral("wire %1 is selected, there are %2").arg(w).arg(circuit.wires().size());
  std::sort(wires.begin(), wires.end());
  // Sorting puts equal indices side by side: 3, 1, 3 becomes 1, 3, 3.
  if (std::adjacent_find(wires.begin(), wires.end()) != wires.end())
    return QStringLiteral("a wire is selected twice");
  // The marked bend point is drawn and deleted only with a single selected wire.
  const int single = selection.singleWire();
  // A negative value on either side means there is nothing to check. A wire with two bends accepts
  // marks 0 and 1.
  if (single >= 0 && selection.bend() >= 0 &&
      static_cast<size_t>(selection.bend()) >=
          circuit.wires()[static_cast<size_t>(single)].bends.size())
    return QStringLiteral("bend point %1 of wire %2 is marked, it has %3")
        .arg(selection.bend())
        .arg(single)
        .arg(circuit.wires()[static_cast<size_t>(single)].bends.size());
  return {};
}

QString HistoryFault(SchematicEditor& editor, ovel::edit::History& history) {
  // An index equal to the count is valid: with 3 steps, 0 means all undone and 3 means nothing
  // left to redo.
  if (history.index() < 0 || history.index() > history.count())
    return QStringLiteral("history at %1 of %2").arg(history.index()).arg(history.count());
  if (editor.undoAction()->isEnabled() != history.canUndo() ||
      editor.redoAction()->isEnabled() != history.canRedo())
    return QStringLiteral("undo/redo offered as %1/%2, the history can %3/%4")
        .arg(editor.undoAction()->isEnabled())
        .arg(editor.redoAction()->isEnabled())
        .arg(history.canUndo())
        .arg(history.canRedo());
  return {};
}

QString RunButtonsFault(TFormOvelSimu& window) {
  const ovel::RunButtons want = window.runControl().buttons();
  const ToolbarButtons& b = window.buttons();
  if (b.run->isEnabled() != want.run || b.pause->isEnabled() != want.pause ||
      b.resume->isEnabled() != want.resume || b.stop->isEnabled() != want.stop)
    return QStringLiteral("the run buttons do not follow the run control (state %1)")
        .arg(QString::fromLatin1(ovel::RunStateName(window.runControl().state())));
  return {};
}

}  // namespace

QString ModelFault(TFormOvelSimu& window) {
  const ovel::Circuit& circuit = window.simulator().circuit();
  QString fault = CircuitFault(circuit);
  if (fault.isEmpty()) fault = SelectionFault(window.canvas(), circuit);
  if (fault.isEmpty()) {
    const WiringGesture& wiring = window.editor().wiring();
    // The pending pin is examined only while a wire is being drawn.
    if (wiring.count() > 0 && !PinListed(circuit, wiring.pending(), false))
      fault = QStringLiteral("the pending wire starts on a removed part");
  }
  if (fault.isEmpty()) fault = HistoryFault(window.editor(), window.project().history());
  if (fault.isEmpty()) fault = RunButtonsFault(window);
  return fault;
}

}  // namespace ovelapp::testing
