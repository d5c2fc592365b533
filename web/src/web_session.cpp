// The page's binding to the runner's session: load a project and a program, advance ticks,
// apply the runner's actions and read the runner's JSON state. Everything here calls the
// code the headless runner runs (src/cli's session, actions and state sections), so a page
// and `ovelsimu-cli run` given the same files, ticks and actions answer with the same state.
//
// The functions are called from JavaScript one at a time; a returned text stays valid until
// the next call.
#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "basic/program_text.h"
#include "project/project_file.h"
#include "run_clock.h"
#include "run_program.h"
#include "runner_parts.h"
#include "session.h"
#include "sim/message_feed.h"
#include "web_session.h"

namespace ovelweb {
namespace {

using ovelcli::Session;

struct Page {
  std::unique_ptr<Session> session;
  ovel::Prolog prolog;  // written back in front of a saved project
  ovel::MessageFeed messages{ovel::MessageFeed::kShownLines};  // as the desktop's pane shows them
  size_t soundsTaken = 0;   // the started sounds handed to the page so far
  unsigned generation = 0;  // the loads so far
  std::string reply;        // the text the last call returned
  std::string bytes;        // the bytes the last call returned
};

Page& ThePage() {
  static Page page = [] {
    // The parts of the runner the page uses, in the runner's order.
    ovelcli::AddInstruments();
    ovelcli::AddClock();
    ovelcli::AddSound();
    ovelcli::AddCircuitActions();
    ovelcli::AddRunActions();
    ovelcli::AddRewind();
    ovelcli::AddCircuitState();
    ovelcli::AddRunState();
    return Page{};
  }();
  return page;
}

const char* Reply(std::string text) {
  ThePage().reply = std::move(text);
  return ThePage().reply.c_str();
}

// The name a file is shown by in messages: its last path piece, nothing that leaves the
// folder the page's files are written to.
std::string ShownName(const char* name, const char* fallback) {
  std::string n = name && *name ? name : fallback;
  if (const size_t slash = n.find_last_of("/\\"); slash != std::string::npos) n.erase(0, slash + 1);
  if (n.empty() || n == "." || n == "..") n = fallback;
  return n;
}

// The page's files live in the in-memory file system, in a folder of their own; the runner
// reads them from there as it reads files from a disk.
bool WriteInput(const std::string& name, const char* data, size_t size, std::string& error) {
  ::mkdir("/input", 0755);
  std::FILE* f = std::fopen(("/input/" + name).c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size) {
    if (f) std::fclose(f);
    error = name + ": cannot be handed to the simulator";
    return false;
  }
  std::fclose(f);
  return true;
}

}  // namespace

Session* CurrentSession() {
  return ThePage().session.get();
}

unsigned SessionGeneration() {
  return ThePage().generation;
}

void ShowMessagesAgain() {
  Page& page = ThePage();
  page.messages.Forget();
}

}  // namespace ovelweb

using namespace ovelweb;

extern "C" {

// Loads like `ovelsimu-cli run PROJECT [PROGRAM]`: reads the project and the program,
// takes the run's start steps (instruments, clock, sound), fixes the clock when `clock` is
// not empty, drops the sound when `sound` is 0, and presses Run when there is a program.
// The previous run stays when the files cannot be read. Returns JSON:
// {"loaded": bool, "error": text} (an error with loaded true: Run was refused).
EMSCRIPTEN_KEEPALIVE const char* ovel_load(const char* projectName, const char* projectData,
                                           int projectSize, const char* programName,
                                           const char* programData, int programSize,
                                           const char* clock, int sound, double dt) {
  Page& page = ThePage();
  auto fresh = std::make_unique<Session>();
  fresh->dt = dt > 0.0 ? dt : fresh->dt;
  std::string error;
  const std::string project = ShownName(projectName, "project.dps");
  const bool withProgram = programData != nullptr;
  std::string program = ShownName(programName, "program.txt");
  if (program == project) program = "program-" + program;  // two files, even of one name
  ovel::LoadedProject parsed;
  ovel::ProjectError parseError;
  const bool ok =
      WriteInput(project, projectData, static_cast<size_t>(projectSize), error) &&
      (!withProgram || WriteInput(program, programData, static_cast<size_t>(programSize), error)) &&
      // Messages name the files as the visitor knows them.
      ::chdir("/input") == 0 && ovelcli::LoadProject(*fresh, project, error) &&
      (!withProgram || ovelcli::LoadProgram(*fresh, program, error)) &&
      ovel::ParseProject(std::string_view(projectData, static_cast<size_t>(projectSize)), project,
                         parsed, parseError) &&
      ovelcli::RunHookStep(*fresh, &ovelcli::RunHooks::start, error) &&
      (!clock || !*clock || ovelcli::FixClock(*fresh, clock, error));
  // The files were read; the in-memory file system does not keep them.
  std::remove(("/input/" + project).c_str());
  if (withProgram) std::remove(("/input/" + program).c_str());
  if (!ok) return Reply(nlohmann::json{{"loaded", false}, {"error", error}}.dump());

  if (!sound) {
    fresh->SetSound(nullptr);
    fresh->headless.reset();
  }
  page.session = std::move(fresh);
  ++page.generation;
  page.prolog = parsed.prolog;
  page.soundsTaken = 0;
  page.messages.Forget();
  // Run is pressed as the run action presses it, so that a refusal is kept for the page.
  if (withProgram && ovelcli::ApplyAction(*page.session, "run", error) &&
      !page.session->refused.empty())
    return Reply(nlohmann::json{{"loaded", true}, {"error", page.session->refused}}.dump());
  return Reply(nlohmann::json{{"loaded", true}, {"error", ""}}.dump());
}

// Advances `count` ticks at once; an empty text, or what stopped them.
EMSCRIPTEN_KEEPALIVE const char* ovel_ticks(int count) {
  Session* s = CurrentSession();
  std::string error;
  if (!s) return Reply("nothing is loaded");
  for (int i = 0; i < count; ++i)
    if (!ovelcli::AdvanceTick(*s, error)) return Reply(error);
  return Reply("");
}

EMSCRIPTEN_KEEPALIVE double ovel_tick_count() {
  Session* s = CurrentSession();
  return s ? static_cast<double>(s->tick) : 0.0;
}

// One of the runner's actions (`press:S1`, `toggle:K0`, `run`, ...); an empty text, or why
// it could not apply.
EMSCRIPTEN_KEEPALIVE const char* ovel_act(const char* action) {
  Session* s = CurrentSession();
  std::string error;
  if (!s) return Reply("nothing is loaded");
  return Reply(ovelcli::ApplyAction(*s, action, error) ? "" : error);
}

// The runner's JSON state of the run as it stands.
EMSCRIPTEN_KEEPALIVE const char* ovel_state() {
  Session* s = CurrentSession();
  return Reply(s ? ovelcli::StateJson(*s).dump() : "null");
}

// The run buttons' enabled states: {"run", "pause", "continue", "stop", "step", "running"}.
EMSCRIPTEN_KEEPALIVE const char* ovel_buttons() {
  Session* s = CurrentSession();
  if (!s) return Reply("null");
  const ovel::RunButtons& b = s->run.buttons();
  return Reply(nlohmann::json{{"run", b.run},
                              {"pause", b.pause},
                              {"continue", b.resume},
                              {"stop", b.stop},
                              {"step", b.step()},
                              {"running", s->run.flags().Running}}
                   .dump());
}

// The program the run buttons start from now on, as the program pane holds it (UTF-8);
// an empty text, or why it is not a program text.
EMSCRIPTEN_KEEPALIVE const char* ovel_set_program(const char* text) {
  Session* s = CurrentSession();
  if (!s) return Reply("nothing is loaded");
  std::string decoded, reason;
  if (!ovel::DecodeProgramText(text, decoded, reason)) return Reply(reason);
  s->programText = std::move(decoded);
  return Reply("");
}

// A program file's bytes as the program pane shows them (UTF-8, or GB18030 decoded):
// {"text": ..., "error": ...}.
EMSCRIPTEN_KEEPALIVE const char* ovel_decode_program(const char* data, int size) {
  std::string text, reason;
  if (size < 0 || static_cast<size_t>(size) > ovelcli::kMaxProgramBytes)
    reason = "larger than " + std::to_string(ovelcli::kMaxProgramBytes / 1024) +
             " KiB, too large for a program";
  else
    ovel::DecodeProgramText(std::string_view(data, static_cast<size_t>(size)), text, reason);
  return Reply(nlohmann::json{{"text", reason.empty() ? text : ""}, {"error", reason}}.dump());
}

// What the message pane must do since the last call: {"rebuild": the pane empties itself
// first, "dropped": with rebuild, the run's lines before the first one shown (the pane
// marks them), "lines": the lines to append}.
EMSCRIPTEN_KEEPALIVE const char* ovel_take_messages() {
  Page& page = ThePage();
  nlohmann::json update = {{"rebuild", false}, {"dropped", 0}, {"lines", nlohmann::json::array()}};
  if (page.session) {
    const ovel::MessageFeed::Update u = page.messages.Take(page.session->run);
    update["rebuild"] = u.rebuild;
    update["dropped"] = u.dropped;
    for (std::string_view line : u.lines) update["lines"].push_back(line);
  }
  return Reply(update.dump());
}

// The sounds started since the last call, as the runner's state lists them.
EMSCRIPTEN_KEEPALIVE const char* ovel_take_sounds() {
  Page& page = ThePage();
  nlohmann::json list = nlohmann::json::array();
  if (page.session && page.session->headless) {
    const auto& started = page.session->headless->started();
    for (; page.soundsTaken < started.size(); ++page.soundsTaken) {
      const ovel::StartedSound& s = started[page.soundsTaken];
      list.push_back({{"kind", ovel::SoundKindName(s.kind)}, {"text", s.text}, {"words", s.words}});
    }
  }
  return Reply(list.dump());
}

// The circuit as a project file, in the encoding it was read in; ovel_bytes_size tells
// how many bytes.
EMSCRIPTEN_KEEPALIVE const char* ovel_project_text() {
  Page& page = ThePage();
  page.bytes = page.session ? ovel::WriteProjectXml(page.session->sim.circuit(), page.prolog) : "";
  return page.bytes.data();
}

EMSCRIPTEN_KEEPALIVE int ovel_bytes_size() {
  return static_cast<int>(ThePage().bytes.size());
}

}  // extern "C"
