#include "state_runs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "circuit/hand_operated.h"
#include "circuit/state_io.h"
#include "project/project_file.h"
#include "sample_circuits.h"

namespace ovel::bench {
namespace fs = std::filesystem;
namespace {

constexpr double kDt = 0.001;
constexpr const char* kEveryItem = "every item";

void ApplyHand(Component& c, int what) {
  HandOperated* hand = HandOf(&c);
  if (!hand) return;
  if (hand->Offers(HandAction::Hold)) hand->Hold(what % 2 == 0);
  if (hand->Offers(HandAction::Toggle)) hand->Toggle();
  if (hand->Offers(HandAction::Key)) hand->HoldKey(what % 16, what % 3 != 0);
  if (hand->Offers(HandAction::Slide)) hand->SlideToFraction((what % 11) / 10.0);
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Mix(uint64_t& h, std::string_view bytes) {
  for (const char c : bytes) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
}

// Counts, drives port groups B, C and D and the LEDs, reads port C while it drives it
// (the read turns its pins into inputs on the spot) and the ADC, prints.
constexpr const char* kBusyProgram =
    "0 REM \"VUDORUZER\"\n10 REM \"A = A + 1\"\n20 REM \"PORTB A\"\n30 REM \"DDRC 255\"\n"
    "35 REM \"PORTC A\"\n40 REM \"B = PCX AND 15\"\n50 REM \"PORTD A * 3\"\n60 REM \"D = ADC0\"\n"
    "70 REM \"PRINT A + B + D\"\n80 REM \"LED A\"\n90 REM \"IF A < 50 THEN 10\"\n"
    "100 REM \"A = 0\"\n110 REM \"GOTO 10\"\n";

}  // namespace

StateRun::StateRun()
    : sound_([](const std::string& m) { return 0.01 * static_cast<double>(m.size()); }) {
  s.SetSound(&sound_);
  s.history.settings.enabled = false;
  InterpreterSettings& set = s.run.interpreter().settings();
  set.clock = [this] {
    const auto sec = static_cast<int>(s.time());
    return LocalTime{11, sec / 60 % 60, sec % 60};
  };
  set.seed = [this] { return static_cast<uint64_t>(s.time() * 1000.0); };
}

void StateRun::Tick() {
  Circuit& c = s.sim.circuit();
  for (const HandAt& h : hands)
    if (h.tick == s.sim.ticks && h.component < c.size()) ApplyHand(c.at(h.component), h.what);
  s.Tick(kDt, s.time() + kDt);
  // As a view does: take the repaint marks (which ticks ask for a repaint counts too).
  repainted.clear();
  for (size_t i = 0; i < c.size(); ++i) {
    repainted.push_back(c.at(i).needsRepaint);
    c.at(i).needsRepaint = false;
  }
}

uint64_t StateRun::Digest() const {
  // What the components show (port records and state dumps) rather than their snapshot
  // bytes, so that scratch a kind keeps for itself may change; the run, the interpreter and
  // the recorders as their snapshots hold them.
  std::string bytes;
  StateWriter out(bytes);
  const Circuit& c = s.sim.circuit();
  for (size_t i = 0; i < c.size(); ++i) {
    for (const TSimuPortInfo& p : c.at(i).ports())
      out.Put(p.kind, p.level, p.analog, p.nextKind, p.nextLevel, p.nextAnalog);
    nlohmann::json dump;
    c.at(i).DumpState(dump);
    out.Put(dump.dump());
  }
  s.run.SaveState(out);
  s.instruments.oscopes->SaveState(out);
  s.instruments.audioas->SaveState(out);
  for (const bool r : repainted) out.Put(r);
  out.Put(s.sim.ticks, s.time());
  uint64_t h = 14695981039346656037ull;
  Mix(h, bytes);
  return h;
}

std::vector<std::string> StateRunNames(const std::string& examplesDir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(examplesDir))
    if (e.path().extension() == ".dps") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  names.emplace_back(kEveryItem);
  return names;
}

std::unique_ptr<StateRun> MakeStateRun(const std::string& examplesDir, const std::string& name,
                                       std::string& error) {
  auto r = std::make_unique<StateRun>();
  if (name == kEveryItem) {
    BuildEveryItemCircuit(r->s.sim.circuit());
    r->s.run.Run(kBusyProgram);
  } else {
    const fs::path project = fs::path(examplesDir) / name;
    LoadedProject loaded;
    ProjectError err;
    if (!ReadProjectFile(project.string(), loaded, err)) {
      error = name + ": " + err.message;
      return nullptr;
    }
    r->s.sim.ReplaceCircuit(std::move(loaded.circuit));
    fs::path program = project;
    program.replace_extension(".txt");
    if (fs::exists(program)) r->s.run.Run(ReadText(program));
  }
  r->s.CircuitChanged();
  r->s.instruments.oscopes->Run();
  r->s.instruments.audioas->Run();
  // A hand on every device now and then.
  for (size_t i = 0; i < r->s.sim.circuit().size(); ++i)
    for (uint64_t t : {137u, 611u, 1203u, 1777u, 2511u})
      r->hands.push_back({t + i, i, static_cast<int>(t + i)});
  return r;
}

}  // namespace ovel::bench
