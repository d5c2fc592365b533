// The page's view into the run, through the code the desktop program's watching uses: the
// program watch (the monitor and the marked line), the breakpoints the run pauses at, the
// colouring of the program pane, the history behind the timeline and Step Back, the
// instrument windows' recorders, the refusal of the last run button, and the schematic as
// an SVG picture.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "basic/line_table.h"
#include "basic/program_syntax.h"
#include "basic/program_watch.h"
#include "circuit/catalogue.h"
#include "instruments/page_scroll.h"
#include "instruments/step_trace.h"
#include "kinds/registry.h"
#include "render/schematic_picture.h"
#include "web_session.h"

namespace ovelweb {
namespace {

std::string& ReplyText() {
  static std::string reply;
  return reply;
}

const char* Reply(std::string text) {
  ReplyText() = std::move(text);
  return ReplyText().c_str();
}

// The page's editor lines, as the program pane splits its text.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// How many UTF-16 units (what the page's strings count) the first `bytes` bytes of the
// UTF-8 text make.
size_t Utf16Units(std::string_view text, size_t bytes) {
  size_t units = 0;
  for (size_t i = 0; i < bytes && i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xc0) == 0x80) continue;  // a continuation byte
    units += c >= 0xf0 ? 2 : 1;        // four bytes need a surrogate pair
  }
  return units;
}

const char* RefusalName(ovel::RunRefusal r) {
  switch (r) {
    case ovel::RunRefusal::None:
      return "";
    case ovel::RunRefusal::RunDisabled:
      return "runDisabled";
    case ovel::RunRefusal::NoMicrocontroller:
      return "noMicrocontroller";
    case ovel::RunRefusal::NoHeader:
      return "noHeader";
  }
  return "";
}

ovel::TraceRecorder* Recorder(ovelcli::Session& s, int which) {
  // The numbers a click on the device names its window by.
  if (which == static_cast<int>(ovel::DeviceWindow::Oscilloscope))
    return s.instruments.oscopes.get();
  if (which == static_cast<int>(ovel::DeviceWindow::AudioAnalyser))
    return s.instruments.audioas.get();
  return nullptr;
}

// After a move through the history: the moment is looked at paused, in a page that is not
// minimised, with the message pane as it stood then.
void Moved(ovelcli::Session& s) {
  s.tick = s.sim.ticks;
  s.now = s.time();
  s.run.Pause();
  s.run.Restore();
  ShowMessagesAgain();
}

}  // namespace
}  // namespace ovelweb

using namespace ovelweb;

extern "C" {

// What the monitor and the program pane show of the run: the state, the tick, the editor
// row of the line to mark (-1 for none; none before a run), the line next, the breakpoint
// the run stands at, the variables, the return stack, the FOR loops, the timed action, the
// key shift and the microcontroller's pins; with the timeline's span when it is offered,
// and whether the ticks wait (a moment of the past is shown).
EMSCRIPTEN_KEEPALIVE const char* ovel_watch() {
  ovelcli::Session* s = CurrentSession();
  if (!s) return Reply("null");
  const ovel::RunState state = s->run.state();
  const ovel::ProgramWatch w = ovel::WatchProgram(s->run.interpreter(), s->sim.circuit().mcu());
  nlohmann::json loops = nlohmann::json::array();
  for (const ovel::WatchedLoop& l : w.loops)
    loops.push_back({{"variable", std::string(1, l.variable)},
                     {"value", l.value},
                     {"limit", l.limit},
                     {"line", l.line}});
  nlohmann::json pins = nlohmann::json::array();
  for (const ovel::WatchedPin& p : w.pins)
    pins.push_back({{"name", p.name},
                    {"kind", static_cast<int>(p.kind)},
                    {"level", p.level},
                    {"analog", p.analog}});
  const ovel::History& h = s->history;
  const bool timeline =
      (state == ovel::RunState::Paused || s->HoldsTicks()) && !h.empty() && h.last() > h.first();
  const auto breakLine = s->run.breakLine();
  return Reply(nlohmann::json{
      {"state", ovel::RunStateName(state)},
      {"tick", s->sim.ticks},
      {"row", state != ovel::RunState::Idle ? w.shownRow : -1},
      {"line", w.shownRow >= 0 ? nlohmann::json(w.shownLine) : nlohmann::json(nullptr)},
      {"breakpoint", breakLine ? nlohmann::json(*breakLine) : nlohmann::json(nullptr)},
      {"variables", w.variables},
      {"returnStack", w.returnStack},
      {"returnDepth", w.returnDepth},
      {"loops", loops},
      {"timed", w.timed.active ? nlohmann::json{{"kind", ovel::TimedKindName(w.timed.kind)},
                                                {"count", w.timed.count},
                                                {"line", w.timed.line}}
                               : nlohmann::json(nullptr)},
      {"keyShift", w.keyShift},
      {"pins", pins},
      {"timeline", timeline ? nlohmann::json{{"first", h.first()},
                                             {"last", h.last()},
                                             {"back", s->sim.ticks > h.first()}}
                            : nlohmann::json(nullptr)},
      // A moment of the past is shown: the clock waits for Continue or Step.
      {"holding", s->HoldsTicks()}}
                   .dump());
}

// The breakpoints are the marked editor rows (`rows`, a JSON list) of the program pane's
// text: each marked row that is a program line pauses the run before that line. Returns
// the line numbers now set.
EMSCRIPTEN_KEEPALIVE const char* ovel_set_breakpoints(const char* text, const char* rows) {
  ovelcli::Session* s = CurrentSession();
  const nlohmann::json marked = nlohmann::json::parse(rows ? rows : "", nullptr, false);
  if (!s || !marked.is_array()) return Reply("[]");
  const std::vector<std::string_view> lines = Lines(text ? text : "");
  std::vector<int32_t> numbers;
  for (const nlohmann::json& row : marked)
    if (row.is_number_integer() && row.get<int64_t>() >= 0 &&
        row.get<int64_t>() < static_cast<int64_t>(lines.size()))
      if (const auto line = ovel::CheckLine(lines[row.get<size_t>()]))
        numbers.push_back(line->number);
  s->run.breakpoints().Set(numbers);
  return Reply(nlohmann::json(s->run.breakpoints().lines()).dump());
}

// The program pane's colours: for each editor line, its spans [start, length, role] in the
// page's string units, role one of "number", "keyword", "string", "value", "comment".
EMSCRIPTEN_KEEPALIVE const char* ovel_program_syntax(const char* text) {
  static constexpr const char* kRoles[] = {"number", "keyword", "string", "value", "comment"};
  nlohmann::json all = nlohmann::json::array();
  for (std::string_view line : Lines(text ? text : "")) {
    nlohmann::json spans = nlohmann::json::array();
    for (const ovel::SyntaxSpan& span : ovel::ProgramLineSyntax(line)) {
      const size_t start = Utf16Units(line, span.start);
      spans.push_back({start, Utf16Units(line, span.start + span.length) - start,
                       kRoles[static_cast<int>(span.role)]});
    }
    all.push_back(std::move(spans));
  }
  return Reply(all.dump());
}

// Why the last run button pressed through ovel_act did nothing: {"reason": "noHeader" |
// "noMicrocontroller" | "runDisabled" | "", "text": the runner's words}.
EMSCRIPTEN_KEEPALIVE const char* ovel_refusal() {
  ovelcli::Session* s = CurrentSession();
  if (!s) return Reply(R"({"reason":"","text":""})");
  return Reply(nlohmann::json{{"reason", RefusalName(s->refusal)}, {"text", s->refused}}.dump());
}

// The timeline dragged to tick `tick`: the run as it was just before it, paused. An empty
// text, or why not (a tick outside the history kept).
EMSCRIPTEN_KEEPALIVE const char* ovel_go_to(double tick) {
  ovelcli::Session* s = CurrentSession();
  if (!s) return Reply("nothing is loaded");
  if (!(tick >= 0)) return Reply("no such tick");
  const auto t = static_cast<uint64_t>(tick);
  if (t == s->sim.ticks) return Reply("");
  std::string error;
  if (!s->GoTo(t, error)) return Reply(error);
  Moved(*s);
  return Reply("");
}

// Step Back (Ctrl+F10): to the moment before the previous line ran; 1 when it went back.
EMSCRIPTEN_KEEPALIVE int ovel_step_back() {
  ovelcli::Session* s = CurrentSession();
  if (!s || s->run.state() == ovel::RunState::Running || !s->StepBack()) return 0;
  Moved(*s);
  return 1;
}

// An instrument window's contents (`which` as a click on its device names it): the
// recorder's state and buttons, the scroll bar, the page shown and each lane's step line
// over it ([x, y] corners, y null for a gap).
EMSCRIPTEN_KEEPALIVE const char* ovel_recorder(int which) {
  ovelcli::Session* s = CurrentSession();
  ovel::TraceRecorder* r = s ? Recorder(*s, which) : nullptr;
  if (!r) return Reply("null");
  const ovel::TraceRecorder::Page page = r->page();
  const ovel::PageScroll bar = ovel::PageScrollFor(*r);
  nlohmann::json lanes = nlohmann::json::array();
  for (int c = 0; c < r->channels(); ++c) {
    nlohmann::json points = nlohmann::json::array();
    for (const ovel::StepPoint& p : ovel::VisibleSteps(*r, c, page.min, page.max))
      points.push_back({p.x, std::isnan(p.y) ? nlohmann::json(nullptr) : nlohmann::json(p.y)});
    lanes.push_back(std::move(points));
  }
  const char* state = r->state() == ovel::TraceRecorder::State::Sampling  ? "sampling"
                      : r->state() == ovel::TraceRecorder::State::Stopped ? "stopped"
                                                                          : "idle";
  return Reply(nlohmann::json{
      {"state", state},
      {"run", r->RunEnabled()},
      {"stop", r->StopEnabled()},
      {"clear", r->ClearEnabled()},
      {"count", r->count()},
      {"version", r->version()},
      {"page", {page.min, page.max}},
      {"scroll",
       {{"min", bar.minimum},
        {"max", bar.maximum},
        {"value", bar.value},
        {"page", bar.pageStep},
        {"step", bar.singleStep},
        {"enabled", bar.enabled}}},
      {"lanes",
       lanes}}.dump());
}

// The window's scroll bar moved to `value` (the first sample shown).
EMSCRIPTEN_KEEPALIVE void ovel_recorder_scroll(int which, int value) {
  ovelcli::Session* s = CurrentSession();
  if (ovel::TraceRecorder* r = s ? Recorder(*s, which) : nullptr)
    if (ovel::PageScrollFor(*r).enabled) r->SetPage(ovel::PageAt(*r, value));
}

// The parts' names as the palette shows them, by the type code the state gives each
// component ({"3": "发光二极管", ...}).
EMSCRIPTEN_KEEPALIVE const char* ovel_part_names() {
  nlohmann::json names = nlohmann::json::object();
  for (const ovel::PaletteItem& item : ovel::Palette()) {
    const std::string type = std::to_string(ovel::Kind(item.type).fileType);
    // A numbered item's caption ends in its first label (发光二极管LED0): the kind's name
    // is the caption without it.
    std::string caption = item.caption;
    const std::string label = item.label;
    if (!label.empty() && caption.size() > label.size() &&
        caption.compare(caption.size() - label.size(), label.size(), label) == 0)
      caption.erase(caption.size() - label.size());
    if (!names.contains(type)) names[type] = caption;
  }
  return Reply(names.dump());
}

// The schematic as an SVG picture (as the desktop program's Ctrl+E writes it).
EMSCRIPTEN_KEEPALIVE const char* ovel_schematic_svg() {
  ovelcli::Session* s = CurrentSession();
  return Reply(s ? ovel::render::SchematicSvg(s->sim.circuit()) : "");
}

}  // extern "C"
