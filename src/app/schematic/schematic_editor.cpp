/*
 * Turns what the library's editor answers into desktop actions, and feeds the user's choices back
 * to it. An answer arrives through the canvas's answered signal; Answered acts on its change
 * flags, then hands its requests to Ask, which runs timers, hooks and modal dialogs. A dialog's
 * result goes to the editor, and the new response goes through canvas_.Handle, so Answered can run
 * again while an earlier answer is still being worked through. Undo, redo, placing and menu
 * choices take the same path, while a listener on the shared history keeps the two actions enabled
 * or greyed.
 */
#include "schematic/schematic_editor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyleHints>

#include "dialogs/delete_dialog.h"
#include "dialogs/line_style_dialog.h"
#include "shell/texts.h"
#include "shell/tick_source.h"

namespace ovelapp {
namespace {

using ovel::edit::MenuAction;
using ovel::edit::Request;
using ovel::edit::Response;

// Only marked for translation here; the lookup happens in HintText, when the hint is shown.
constexpr const char* kPendingWireHint =
    QT_TRANSLATE_NOOP("ovelapp", "单击另一个引脚完成连线;按 Esc 或单击右键取消");
constexpr const char* kDuplicateWireHint =
    QT_TRANSLATE_NOOP("ovelapp", "这两个引脚已经直接相连,不再连第二根线");

// Hint::None gives an empty string, which clears the status line's hint.
QString HintText(ovel::edit::Hint hint) {
  switch (hint) {
    case ovel::edit::Hint::PendingWire:
      return Tr(kPendingWireHint);
    case ovel::edit::Hint::DuplicateWire:
      return Tr(kDuplicateWireHint);
    case ovel::edit::Hint::None:
      break;
  }
  return {};
}

// Returns the untranslated source text, so the caller has to pass it through Tr.
const char* MenuText(MenuAction action) {
  switch (action) {
    case MenuAction::WireStyle:
      return QT_TRANSLATE_NOOP("ovelapp", "连接线形状...");
    case MenuAction::AddBend:
      return QT_TRANSLATE_NOOP("ovelapp", "在此处添加拐点");
    case MenuAction::DeleteWire:
      return QT_TRANSLATE_NOOP("ovelapp", "删除连接线");
    case MenuAction::DeleteComponent:
      return QT_TRANSLATE_NOOP("ovelapp", "删除元件");
    case MenuAction::ShowComponent:
      return QT_TRANSLATE_NOOP("ovelapp", "显示到视图中");
    case MenuAction::Fit:
      return QT_TRANSLATE_NOOP("ovelapp", "适合窗口");
    case MenuAction::Zoom100:
      return QT_TRANSLATE_NOOP("ovelapp", "缩放 100%");
    case MenuAction::SelectAll:
      return QT_TRANSLATE_NOOP("ovelapp", "全选");
  }
  return "";
}

}  // namespace

SchematicEditor::SchematicEditor(SchematicCanvas& canvas, TickSource& ticks,
                                 DeleteDialog& deleteDialog, LineStyleDialog& lineDialog,
                                 ovel::edit::History& history, QObject* parent)
    : QObject(parent),
      canvas_(canvas),
      ticks_(ticks),
      deleteDialog_(deleteDialog),
      lineDialog_(lineDialog),
      history_(history) {
  // Replaces the canvas's own history, so that edits land in the one the listener below watches.
  canvas_.editor().SetHistory(history_);
  clickTimer_.setObjectName(QStringLiteral("ClickTimer"));
  // A repeating timer: ClickTimerTimer must stop it, or the instrument would be shown again after
  // every interval.
  clickTimer_.setSingleShot(false);
  // Waiting out the system's double-click time leaves room for a CancelWindow request before the
  // single click takes effect.
  clickTimer_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  connect(&clickTimer_, &QTimer::timeout, this, &SchematicEditor::ClickTimerTimer);
  connect(&canvas_, &SchematicCanvas::answered, this, &SchematicEditor::Answered);
  // The document clears the history and a test may undo on it directly: the view follows
  // whoever moved it.
  history_.Listen([this] {
    canvas_.Handle(editor().HistoryMoved());
    undoAction_->setEnabled(history_.canUndo());
    redoAction_->setEnabled(history_.canRedo());
  });
  // The listener above uses both actions, which are null until this call, so the history must not
  // move before it.
  CreateActions();
}

void SchematicEditor::CreateActions() {
  // On the whole window, so that they work wherever the focus is; a text editor with
  // the focus keeps these keys for its own text.
  QWidget* window = canvas_.window();
  // The window owns the actions, so the canvas must already sit in its final window when the
  // editor is constructed.
  undoAction_ = new QAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "撤销")), window);
  undoAction_->setObjectName(QStringLiteral("ActionUndo"));
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoAction_ = new QAction(Tr(QT_TRANSLATE_NOOP("ovelapp", "重做")), window);
  redoAction_->setObjectName(QStringLiteral("ActionRedo"));
  redoAction_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // The history may already hold edits, and the listener reports only later moves.
  undoAction_->setEnabled(history_.canUndo());
  redoAction_->setEnabled(history_.canRedo());
  connect(undoAction_, &QAction::triggered, this, &SchematicEditor::Undo);
  connect(redoAction_, &QAction::triggered, this, &SchematicEditor::Redo);
  // A shortcut works only once its action has been added to a widget.
  window->addAction(undoAction_);
  window->addAction(redoAction_);
}

void SchematicEditor::Undo() {
  canvas_.Handle(editor().Undo());
}

void SchematicEditor::Redo() {
  canvas_.Handle(editor().Redo());
}

void SchematicEditor::CircuitReset() {
  canvas_.CircuitChanged();
}

bool SchematicEditor::Place(const ovel::PaletteItem& item, ovel::Point corner) {
  const Response r = editor().Place(item, corner);
  // Handled even when the item is refused, since that response carries the selection and scrolling
  // to the component already there.
  canvas_.Handle(r);
  return r.handled;
}

void SchematicEditor::DeleteSelection() {
  canvas_.Handle(editor().DeleteSelection());
}

// ---- what the editor answers ----------------------------------------------------

void SchematicEditor::Answered(const Response& r) {
  using namespace ovel::edit;
  // The flag marks both the start and the end of a drag; dragging() tells which. Each BeginUpdate
  // needs its EndUpdate, or the canvas's update counter stays above zero.
  if (r.has(kChangedDrag)) {
    // The layout changes live while the drag lasts, with the ticks held.
    if (editor().dragging()) {
      ticks_.SetEnabled(false);
      canvas_.BeginUpdate();
    } else {
      // Undoes the start in reverse order, so ticks resume only after the update has ended.
      canvas_.EndUpdate();
      ticks_.SetEnabled(true);
    }
  }
  if (r.has(kChangedHint)) canvas_.ShowHint(HintText(editor().hint()));
  if (r.has(kChangedHistory)) emit circuitEdited();
  if (r.has(kMcuRemoved)) emit microcontrollerRemoved();
  // Requests come last because a dialog blocks here; by then the hint, the ticks and the signals
  // are already up to date.
  for (const Request& q : r.requests) Ask(q);
}

void SchematicEditor::Ask(const Request& q) {
  switch (q.kind) {
    case Request::Kind::ScheduleWindow:
      // A second click's request starts the full wait afresh and replaces the action that was
      // pending.
      clickTimer_.stop();
      clickTimer_.start();
      // The numbers must agree with ClickAction: window 1 becomes OpenOscilloscope, 2
      // OpenAudioAnalyser.
      clickAction_ = static_cast<ClickAction>(q.window);
      break;
    case Request::Kind::CancelWindow:
      // clickAction_ keeps its old value; with the timer stopped, nothing acts on it.
      clickTimer_.stop();
      break;
    case Request::Kind::HideWindow:
      // The hook may be unset, and calling an empty std::function throws.
      if (hideInstrument) hideInstrument(static_cast<ClickAction>(q.window));
      break;
    case Request::Kind::ConfirmDelete:
      if (deleteDialog_.exec() == DeleteDialog::kDelete)
        canvas_.Handle(editor().ConfirmDelete(q.target));
      break;
    case Request::Kind::ChooseWireStyle: {
      // Must precede exec(), so that the dialog opens on the wire's present style.
      lineDialog_.ShowStyle(q.style);
      const int result = lineDialog_.exec();
      if (result == LineStyleDialog::kOk) {
        // Without a chosen style, OK leaves the wire as it is.
        if (const auto style = lineDialog_.ChosenStyle())
          canvas_.Handle(editor().SetWireStyle(q.target, *style));
      } else if (result == LineStyleDialog::kDelete) {
        canvas_.Handle(editor().DeleteWire(q.target));
      }
      break;
    }
    case Request::Kind::Menu:
      // The desktop opens its context menu from Qt's own event (AddContextActions).
      break;
  }
}

void SchematicEditor::ClickTimerTimer() {
  clickTimer_.stop();
  if (clickAction_ != ClickAction::None && showInstrument) showInstrument(clickAction_);
}

void SchematicEditor::AddContextActions(QMenu& menu, QPoint client) {
  const ovel::edit::Menu m =
      editor().MenuAt({static_cast<double>(client.x()), static_cast<double>(client.y())});
  // MenuAt returns a menu rather than a response, though it may have changed the selection, so the
  // canvas is told here.
  canvas_.Handle(Response::Of(ovel::edit::kChangedSelection));
  for (MenuAction action : m.items) {
    QAction* a = menu.addAction(Tr(MenuText(action)));
    // The object name is not translated, so an action can be found by it in any language.
    a->setObjectName(QString::fromLatin1(ovel::edit::MenuActionName(action)));
    // Copied into the lambda, because m is gone by the time an action is triggered.
    const ovel::edit::Target target = m.target;
    connect(a, &QAction::triggered, this,
            [this, target, action] { canvas_.Handle(editor().Choose(target, action)); });
  }
  menu.addSeparator();
}

}  // namespace ovelapp
