#include "basic/program_watch.h"

#include <algorithm>

#include "basic/interpreter.h"
#include "circuit/catalogue.h"
#include "circuit/component.h"

namespace ovel {

const char* TimedKindName(TimedKind kind) {
  switch (kind) {
    case TimedKind::Wait:
      return "WAIT";
    case TimedKind::Forward:
      return "FD";
    case TimedKind::Backward:
      return "BK";
    case TimedKind::LeftTurn:
      return "LT";
    case TimedKind::RightTurn:
      return "RT";
    case TimedKind::Tune:
      return "PLAY";
    case TimedKind::Clock:
      return "CLOCK";
  }
  return "?";
}

ProgramWatch WatchProgram(const Interpreter& interpreter, const Component* mcu) {
  const InterpreterState& st = interpreter.state();
  ProgramWatch w;
  w.variables = st.variables;
  w.currentLine = st.currentLine;
  const LineTable& lines = interpreter.lines();
  // Line 0 ends the run before any lookup; a lasting statement keeps the next line waiting.
  if (st.currentLine != 0) {
    w.nextRow = lines.FindRow(st.currentLine);
    if (w.nextRow >= 0) w.nextLine = lines.rows()[static_cast<size_t>(w.nextRow)].number;
  }
  w.shownLine = w.nextLine;
  w.shownRow = w.nextRow;
  // The statement's line number leads back to its own row: no row before it has a number
  // that large, or the lookup that found it would have stopped there.
  if (st.timed.active) {
    w.shownRow = lines.FindRow(st.timed.line);
    w.shownLine = w.shownRow >= 0 ? lines.rows()[static_cast<size_t>(w.shownRow)].number : -1;
  }
  w.returnDepth = st.returnDepth;
  const int depth = std::clamp<int>(st.returnDepth, 0, InterpreterState::kReturnStackSize);
  w.returnStack.assign(st.returnStack.begin(), st.returnStack.begin() + depth);
  for (size_t v = 0; v < st.loopLine.size(); ++v) {
    // A FOR always stands on a line above the header, so line 0 means never set up.
    if (st.loopLine[v] == 0 && st.loopLimit[v] == 0) continue;
    w.loops.push_back(
        {static_cast<char>('A' + v), st.variables[v], st.loopLimit[v], st.loopLine[v]});
  }
  w.timed = st.timed;
  w.keyShift = st.keyShift;
  if (mcu) {
    const std::vector<PinSpec>& pinTable = mcu->kindSpec().pins();
    const auto ports = mcu->ports();
    for (size_t i = 0; i < ports.size() && i < pinTable.size(); ++i)
      w.pins.push_back({pinTable[i].name, ports[i].kind, ports[i].level, ports[i].analog});
  }
  return w;
}

}  // namespace ovel
