#include "monitor/run_watch.h"

#include "basic/program_watch.h"
#include "monitor/monitor_panel.h"
#include "program/program_editor.h"

namespace ovelapp {

RunWatch::RunWatch(ovel::RunControl& run, const ovel::Simulator& sim, ProgramEditor& editor,
                   MonitorPanel& monitor, QObject* parent)
    : QObject(parent), run_(run), sim_(sim), editor_(editor), monitor_(monitor) {
  // Marks follow their lines through edits; the numbers they stand for may change with them.
  auto setBreakpoints = [this] {
    const std::vector<int32_t> lines = editor_.BreakpointLines();
    run_.breakpoints().Set(lines);
  };
  connect(&editor_, &ProgramEditor::breakpointsChanged, this, setBreakpoints);
  connect(&editor_, &QPlainTextEdit::textChanged, this, setBreakpoints);
  frame_.setInterval(16);
  connect(&frame_, &QTimer::timeout, this, &RunWatch::RefreshIfChanged);
  frame_.start();
}

void RunWatch::RefreshIfChanged() {
  const bool monitorVisible = monitor_.isVisible();
  if (sim_.ticks == shownTick_ && run_.state() == shownState_ && monitorVisible == monitorShown_)
    return;
  Refresh();
}

void RunWatch::Refresh() {
  const ovel::RunState state = run_.state();
  const ovel::ProgramWatch w = ovel::WatchProgram(run_.interpreter(), sim_.circuit().mcu());
  // A lasting statement (WAIT 200) keeps its own line marked while it waits.
  const int row = state != ovel::RunState::Idle ? w.shownRow : -1;
  // Scrolled to once when the run pauses or steps there; afterwards the user may scroll away.
  const bool reveal =
      state == ovel::RunState::Paused && (state != shownState_ || row != editor_.currentLine());
  shownTick_ = sim_.ticks;
  shownState_ = state;
  monitorShown_ = monitor_.isVisible();
  editor_.SetCurrentLine(row, reveal);
  if (monitorShown_) monitor_.Show(w, run_.breakLine());
  emit refreshed();
}

}  // namespace ovelapp
