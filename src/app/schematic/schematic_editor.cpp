#include "schematic/schematic_editor.h"

#include <QApplication>
#include <QStyleHints>

#include "circuit/input_devices.h"
#include "dialogs/delete_dialog.h"
#include "dialogs/line_style_dialog.h"
#include "schematic/keypad_grid.h"
#include "shell/tick_source.h"

namespace ovelapp {
namespace {

using ovel::OwnerType;

bool PlainLeft(Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  return button == Qt::LeftButton &&
         !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

std::optional<KeyCell> KeyUnder(const SchematicCanvas& canvas, const ovel::Component& keypad,
                                QPoint client) {
  const ovel::Point p = canvas.ToCanvas(client);
  return KeyAt(p.x - keypad.x, p.y - keypad.y);
}

}  // namespace

SchematicEditor::SchematicEditor(SchematicCanvas& canvas, TickSource& ticks,
                                 DeleteDialog& deleteDialog, LineStyleDialog& lineDialog,
                                 QObject* parent)
    : QObject(parent),
      canvas_(canvas),
      ticks_(ticks),
      deleteDialog_(deleteDialog),
      lineDialog_(lineDialog) {
  clickTimer_.setObjectName(QStringLiteral("ClickTimer"));
  clickTimer_.setSingleShot(false);
  clickTimer_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  connect(&clickTimer_, &QTimer::timeout, this, &SchematicEditor::ClickTimerTimer);
  connect(&canvas_, &SchematicCanvas::mouseDown, this, &SchematicEditor::MouseDown);
  connect(&canvas_, &SchematicCanvas::mouseUp, this, &SchematicEditor::MouseUp);
  connect(&canvas_, &SchematicCanvas::itemClicked, this, &SchematicEditor::ItemClick);
  connect(&canvas_, &SchematicCanvas::doubleClicked, this, &SchematicEditor::DoubleClick);
  connect(&canvas_, &SchematicCanvas::dragBegin, this, &SchematicEditor::DragBegin);
  connect(&canvas_, &SchematicCanvas::dragEnd, this, &SchematicEditor::DragEnd);
}

void SchematicEditor::CircuitReset() {
  wiring_.Reset();
  canvas_.CircuitChanged();
}

void SchematicEditor::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client) {
  if (!PlainLeft(button, mods)) return;
  const CanvasObject o = canvas_.ObjectAt(client);
  if (!o.isBody()) return;
  // A press on a wire that crosses a button or the keypad belongs to the wire.
  const bool onWire = canvas_.HitCodeAt(client) & kHitOnConnection;
  if (o.comp->type() == OwnerType::AnNiuSwitch) {
    if (!onWire) static_cast<ovel::TSimuAnNiuSwitch*>(o.comp)->Press();
  } else if (o.comp->type() == OwnerType::Keypad) {
    if (onWire) return;
    if (auto key = KeyUnder(canvas_, *o.comp, client))
      static_cast<ovel::TSimuKeypad*>(o.comp)->PressKey(key->column, key->row);
  }
  canvas_.RepaintPending();
}

void SchematicEditor::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client) {
  if (!PlainLeft(button, mods)) return;
  ovel::Circuit& circuit = canvas_.circuit();
  if (wiring_.Release(circuit, circuit.FindPinAt(canvas_.ToCanvas(client))) >= 0) {
    canvas_.CircuitChanged();
    emit circuitEdited();
  }
  const CanvasObject o = canvas_.ObjectAt(client);
  if (!o.isBody()) return;
  // A button or key is let go only by a release over that same button or key.
  if (o.comp->type() == OwnerType::AnNiuSwitch) {
    static_cast<ovel::TSimuAnNiuSwitch*>(o.comp)->Release();
  } else if (o.comp->type() == OwnerType::Keypad) {
    if (auto key = KeyUnder(canvas_, *o.comp, client))
      static_cast<ovel::TSimuKeypad*>(o.comp)->ReleaseKey(key->column, key->row);
  }
  canvas_.RepaintPending();
}

void SchematicEditor::ItemClick(CanvasObject object, QPoint client) {
  if (!object.isBody()) return;
  switch (object.comp->type()) {
    case OwnerType::ZhaDaoSwitch:
      static_cast<ovel::TSimuZhaDaoSwitch*>(object.comp)->Flip();
      canvas_.RepaintPending();
      break;
    case OwnerType::OScopes:
    case OwnerType::Audioas: {
      // A click on one of the instrument's pins is a wiring click.
      if (canvas_.circuit().FindPinAt(canvas_.ToCanvas(client)).valid()) return;
      clickTimer_.stop();
      clickTimer_.start();
      clickAction_ = object.comp->type() == OwnerType::OScopes ? ClickAction::OpenOscilloscope
                                                               : ClickAction::OpenAudioAnalyser;
      break;
    }
    default:
      break;
  }
}

void SchematicEditor::ClickTimerTimer() {
  clickTimer_.stop();
  if (clickAction_ != ClickAction::None && showInstrument) showInstrument(clickAction_);
}

void SchematicEditor::DoubleClick(QPoint) {
  if (canvas_.selectedWire() >= 0) {
    EditWire(canvas_.selectedWire());
    return;
  }
  const CanvasObject o = canvas_.selectedObject();
  if (!o.isBody()) return;
  // A double-click on an instrument cancels the window its first click scheduled.
  clickTimer_.stop();
  if (deleteDialog_.exec() != DeleteDialog::kDelete) return;
  DeleteComponent(o.comp);
}

void SchematicEditor::DeleteComponent(ovel::Component* c) {
  ovel::Circuit& circuit = canvas_.circuit();
  if (circuit.IndexOf(c) < 0) return;
  if (hideInstrument && circuit.SlotOf(c) >= 0) {
    if (c->type() == OwnerType::OScopes) hideInstrument(ClickAction::OpenOscilloscope);
    if (c->type() == OwnerType::Audioas) hideInstrument(ClickAction::OpenAudioAnalyser);
  }
  circuit.Remove(c);  // clears its slot and drops the wires on its pins
  CircuitReset();
  emit circuitEdited();
}

void SchematicEditor::EditWire(int index) {
  ovel::Circuit& circuit = canvas_.circuit();
  lineDialog_.ShowStyle(circuit.wires()[static_cast<size_t>(index)].style);
  const int result = lineDialog_.exec();
  if (result == LineStyleDialog::kOk) {
    if (auto style = lineDialog_.ChosenStyle()) {
      circuit.SetWireStyle(static_cast<size_t>(index), *style);
      canvas_.viewport()->update();
      emit circuitEdited();
    }
  } else if (result == LineStyleDialog::kDelete) {
    circuit.RemoveWire(static_cast<size_t>(index));
    canvas_.CircuitChanged();
    emit circuitEdited();
  }
}

void SchematicEditor::DragBegin() {
  ticks_.SetEnabled(false);
  canvas_.BeginUpdate();
}

void SchematicEditor::DragEnd() {
  canvas_.EndUpdate();
  ticks_.SetEnabled(true);
  emit circuitEdited();
}

}  // namespace ovelapp
