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
  shownTick_ = sim_.ticks;
  shownState_ = run_.state();
  monitorShown_ = monitor_.isVisible();
  const ovel::ProgramWatch w = ovel::WatchProgram(run_.interpreter(), sim_.circuit().mcu());
  const bool running = shownState_ != ovel::RunState::Idle;
  editor_.SetCurrentLine(running ? w.nextRow : -1, shownState_ == ovel::RunState::Paused);
  if (monitorShown_) monitor_.Show(w, run_.breakLine());
  emit refreshed();
}

}  // namespace ovelapp
