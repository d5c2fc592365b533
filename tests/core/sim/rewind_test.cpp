// Snapshots and rewind: restoring a snapshot and running on gives exactly what running on
// without it gave, over every example and over random circuits and programs, with hands on
// the devices, clock and random reads, and tunes waited for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "circuit/hand_operated.h"
#include "circuit/state_io.h"
#include "kinds/factory.h"
#include "kinds/registry.h"
#include "modules/trace_recorder.h"
#include "project/project_file.h"
#include "sample_circuits.h"
#include "sim/session.h"
#include "sound/headless_sound.h"

namespace ovel {
namespace {

namespace fs = std::filesystem;

// Everything the dumps show: each component's ports and device fields, the run, the
// interpreter and the recorders. Compared with and without a restore, it catches a kind
// whose snapshot leaves out a field that its dump writes.
nlohmann::json FullState(const Session& s) {
  nlohmann::json j;
  const Circuit& c = s.sim.circuit();
  for (size_t i = 0; i < c.size(); ++i) {
    nlohmann::json comp;
    c.at(i).DumpState(comp["device"]);
    for (const TSimuPortInfo& p : c.at(i).ports())
      comp["ports"].push_back({static_cast<int>(p.kind), p.level, p.analog,
                               static_cast<int>(p.nextKind), p.nextLevel, p.nextAnalog});
    j["components"].push_back(comp);
  }
  const InterpreterState& st = s.run.interpreter().state();
  j["run"] = {{"state", RunStateName(s.run.state())},
              {"messages", s.run.messages()},
              {"line", st.currentLine},
              {"variables", st.variables},
              {"returns", st.returnStack},
              {"depth", st.returnDepth},
              {"loopLimit", st.loopLimit},
              {"loopLine", st.loopLine},
              {"keyShift", st.keyShift},
              {"timed", {st.timed.active, static_cast<int>(st.timed.kind), st.timed.count}}};
  for (const auto* r : {s.instruments.oscopes.get(), s.instruments.audioas.get()}) {
    nlohmann::json rec = {{"count", r->count()}, {"state", static_cast<int>(r->state())}};
    for (int ch = 0; ch < r->channels(); ++ch)
      for (const TraceRecorder::Segment& seg : r->segments(ch))
        rec["segments"].push_back({ch, seg.start, std::isnan(seg.value) ? -1.0 : seg.value});
    j["recorders"].push_back(rec);
  }
  j["tick"] = s.sim.ticks;
  j["time"] = s.time();
  return j;
}

// A hand on a device at some ticks: what a user or the runner's actions do between ticks.
struct HandAt {
  uint64_t tick;
  size_t component;
  int what;  // which operation, taken modulo what the device offers
};

void ApplyHand(Component& c, int what) {
  HandOperated* hand = HandOf(&c);
  if (!hand) return;
  if (hand->Offers(HandAction::Hold)) hand->Hold(what % 2 == 0);
  if (hand->Offers(HandAction::Toggle)) hand->Toggle();
  if (hand->Offers(HandAction::Key)) hand->HoldKey(what % 16, what % 3 != 0);
  if (hand->Offers(HandAction::Slide)) hand->SlideToFraction((what % 11) / 10.0);
}

void ApplyHand(Session& s, const HandAt& h) {
  Circuit& c = s.sim.circuit();
  if (h.component < c.size()) ApplyHand(c.at(h.component), h.what);
}

// One session set up for a case: the circuit, the program started, the sound output and
// the outside sources the case chooses.
struct Rig {
  Session s;
  HeadlessSound headless{[](const std::string& m) { return 0.01 * static_cast<double>(m.size()); }};
  std::vector<HandAt> hands;
  static constexpr double kDt = 0.001;

  // Ticks up to (not including) `until`, the hands at their ticks first.
  void RunTo(uint64_t until) {
    while (s.sim.ticks < until) {
      for (const HandAt& h : hands)
        if (h.tick == s.sim.ticks) ApplyHand(s, h);
      s.Tick(kDt, s.time() + kDt);
    }
  }
};

using Builder = std::function<void(Rig&)>;

// The clock and the seeds follow simulated time, as in the runner: a run from a restored
// moment reads the same values again.
void TimedSources(Rig& r) {
  InterpreterSettings& set = r.s.run.interpreter().settings();
  set.clock = [&s = r.s] {
    const auto sec = static_cast<int>(s.time());
    return LocalTime{11, sec / 60 % 60, sec % 60};
  };
  set.seed = [&s = r.s] { return static_cast<uint64_t>(s.time() * 1000.0); };
}

std::unique_ptr<Rig> MakeRig(const Builder& build) {
  auto r = std::make_unique<Rig>();
  r->s.SetSound(&r->headless);
  TimedSources(*r);
  build(*r);
  r->s.CircuitChanged();
  r->s.instruments.oscopes->Run();
  r->s.instruments.audioas->Run();
  return r;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Builder ExampleBuilder(const fs::path& project) {
  return [project](Rig& r) {
    LoadedProject loaded;
    ProjectError err;
    ASSERT_TRUE(ReadProjectFile(project.string(), loaded, err)) << err.message;
    r.s.sim.ReplaceCircuit(std::move(loaded.circuit));
    fs::path program = project;
    program.replace_extension(".txt");
    if (fs::exists(program)) r.s.run.Run(ReadText(program));
    // A hand on every device now and then.
    for (size_t i = 0; i < r.s.sim.circuit().size(); ++i)
      for (uint64_t t : {137u, 1203u, 2511u, 3999u})
        r.hands.push_back({t + i, i, static_cast<int>(t + i)});
  };
}

// A random program over the statements that read the clock, draw random numbers, wait,
// play, loop, call and drive the ports.
std::string RandomProgram(std::mt19937& rng) {
  const std::vector<std::string> kinds = {
      "A = RANDOM(100)", "PORTB A",        "DDRB 255",         "DDRC 0",     "B = PCX AND 15",
      "PRINT A + B",     "WAIT 7",         "PLAY 1303",        "C = SECOND", "PRINT HOUR",
      "LED A",           "FOR I = 1 TO 3", "NEXT I",           "GOSUB 500",  "D = ADC0",
      "PORTD A * 3",     "KEY 2",          "IF A > 50 THEN 10"};
  std::string text = "0 REM \"VUDORUZER\"\n";
  const int lines = 8 + static_cast<int>(rng() % 10);
  for (int i = 1; i <= lines; ++i)
    text += std::to_string(i * 10) + " REM \"" + kinds[rng() % kinds.size()] + "\"\n";
  text += std::to_string(lines * 10 + 10) + " REM \"GOTO 10\"\n";
  text += "500 REM \"PRINT 5\"\n510 REM \"RETURN\"\n";
  return text;
}

Builder RandomBuilder(unsigned seed) {
  return [seed](Rig& r) {
    std::mt19937 rng(seed);
    Circuit& c = r.s.sim.circuit();
    c.Place(PaletteBySlot(Circuit::kMcuSlot));
    for (int n = 0; n < 12; ++n) c.Place(Palette()[rng() % Palette().size()]);
    for (int n = 0; n < 40; ++n) {
      Component& a = c.at(rng() % c.size());
      Component& b = c.at(rng() % c.size());
      c.Connect({&a, static_cast<int>(rng() % static_cast<unsigned>(a.pinCount()))},
                {&b, static_cast<int>(rng() % static_cast<unsigned>(b.pinCount()))});
    }
    r.s.run.Run(RandomProgram(rng));
    for (int n = 0; n < 20; ++n)
      r.hands.push_back({rng() % 5000, rng() % c.size(), static_cast<int>(rng() % 100)});
  };
}

std::vector<std::pair<std::string, Builder>> AllCases() {
  std::vector<std::pair<std::string, Builder>> cases;
  for (const auto& e : fs::directory_iterator(fs::path(OVEL_SOURCE_DIR) / "examples"))
    if (e.path().extension() == ".dps")
      cases.emplace_back(e.path().filename().string(), ExampleBuilder(e.path()));
  for (unsigned seed = 1; seed <= 6; ++seed)
    cases.emplace_back("random " + std::to_string(seed), RandomBuilder(seed));
  cases.emplace_back("every item", [](Rig& r) {
    bench::BuildEveryItemCircuit(r.s.sim.circuit());
    std::mt19937 rng(7);
    r.s.run.Run(RandomProgram(rng));
  });
  return cases;
}

// Save at T1, run to T2; a fresh session of the same case restores the snapshot and runs to
// T2 too; the same session goes back to T0 and runs on to T2 again. All three end equal.
TEST(Rewind, RestoreAndRewindGiveTheStraightRun) {
  constexpr uint64_t kT0 = 1500, kT1 = 2600, kT2 = 5200;
  for (const auto& [name, build] : AllCases()) {
    SCOPED_TRACE(name);
    auto straight = MakeRig(build);
    std::map<uint64_t, nlohmann::json> seen;
    for (uint64_t t : {kT0, kT1, kT1 + 1, 4321ul}) {
      straight->RunTo(t);
      seen[t] = FullState(straight->s);
    }
    straight->RunTo(kT1);
    straight->RunTo(kT2);
    const nlohmann::json end = FullState(straight->s);
    const Snapshot endSnap = straight->s.Save();

    // Restore into a fresh session: every field the snapshot forgets keeps its default.
    auto fresh = MakeRig(build);
    auto at1 = MakeRig(build);
    at1->RunTo(kT1);
    std::string error;
    ASSERT_TRUE(fresh->s.Restore(at1->s.Save(), error)) << error;
    EXPECT_EQ(FullState(fresh->s), seen[kT1]);
    fresh->RunTo(kT2);
    EXPECT_EQ(FullState(fresh->s), end);

    // Scrubbing shows each earlier moment as it was.
    for (uint64_t t : {kT1 + 1, kT0, 4321ul, kT1}) {
      ASSERT_TRUE(straight->s.GoTo(t, error)) << error;
      EXPECT_EQ(FullState(straight->s), seen[t]) << "at " << t;
    }
    // And running on from a past moment gives the same future again.
    ASSERT_TRUE(straight->s.GoTo(kT0, error)) << error;
    straight->RunTo(kT2);
    EXPECT_EQ(FullState(straight->s), end);
    EXPECT_EQ(straight->s.Save(), endSnap);
  }
}

// A sound card and the wall clock are outside: a replay answers from the record, plays
// nothing, and reads no clock.
class CountingCard : public SoundOutput {
 public:
  bool PlayTune(const std::string&) override {
    ++played;
    left = 40;
    return true;
  }
  bool TunePlaying() override { return left-- > 0; }
  void PlayPhrase(const std::string&, bool) override {}
  bool StartClock(const std::vector<std::string>&) override { return true; }
  int ClockRunning() override { return 0; }
  int played = 0;
  int left = 0;
};

TEST(Rewind, ReplayUsesTheRecordOfWhatCameFromOutside) {
  Session s;
  CountingCard card;
  s.SetSound(&card);
  int clockReads = 0;
  uint64_t seed = 1;
  s.run.interpreter().settings().clock = [&] { return LocalTime{1, 2, ++clockReads % 60}; };
  s.run.interpreter().settings().seed = [&] { return seed += 7919; };
  s.sim.circuit().Place(PaletteBySlot(Circuit::kMcuSlot));
  s.CircuitChanged();
  s.run.Run(
      "0 REM \"VUDORUZER\"\n10 REM \"PRINT SECOND + RANDOM(1000)\"\n20 REM \"PLAY 1303\"\n"
      "30 REM \"GOTO 10\"\n");
  double now = 0;
  std::map<uint64_t, std::vector<std::string>> printed;
  for (uint64_t t = 0; t < 3000; ++t) {
    s.Tick(0.001, now += 0.001);
    printed[s.sim.ticks] = s.run.messages();
  }
  const int reads = clockReads, plays = card.played;
  std::string error;
  for (uint64_t t : {2999ul, 17ul, 1234ul}) {
    ASSERT_TRUE(s.GoTo(t, error)) << error;
    EXPECT_EQ(s.run.messages(), printed[t]) << "at " << t;
  }
  EXPECT_EQ(clockReads, reads);
  EXPECT_EQ(card.played, plays);
}

// Every kind, given a state that shows (a sample, a hand on it), loads into a fresh one of
// its kind with nothing lost that its dump writes. A kind whose snapshot leaves out a field
// fails here even when no example drives that field.
TEST(Rewind, EveryKindRestoresItsWholeState) {
  for (const KindInfo* kind : Kinds()) {
    const OwnerType type = kind->row.ownerType;
    for (int model : {1, 2}) {
      auto a = CreateComponent(type);
      a->ShowSample(model);
      ApplyHand(*a, model * 5 + 1);
      for (TSimuPortInfo& p : a->ports()) {
        p.level = 1 - p.level;
        p.nextAnalog = 0.25 * model;
      }
      std::string bytes;
      StateWriter out(bytes);
      a->SaveState(out);
      auto b = CreateComponent(type);
      StateReader in(bytes);
      b->LoadState(in);
      EXPECT_TRUE(in.ok() && in.atEnd()) << a->className();
      nlohmann::json da, db;
      a->DumpState(da);
      b->DumpState(db);
      EXPECT_EQ(da, db) << a->className();
      std::string again;
      StateWriter out2(again);
      b->SaveState(out2);
      EXPECT_EQ(again, bytes) << a->className();
    }
  }
}

// The recorders' segments are kept once per generation, not per keyframe: going back across
// a Clear of the oscilloscope, and running on through it again, shows the traces as they were.
TEST(Rewind, RecordingsComeBackAcrossAClear) {
  auto r = MakeRig([](Rig& rig) {
    bench::BuildEveryItemCircuit(rig.s.sim.circuit());
    std::mt19937 rng(11);
    rig.s.run.Run(RandomProgram(rng));
  });
  // A Clear of the oscilloscope's window before ticks 1200 and 2600.
  auto runTo = [&](uint64_t until) {
    while (r->s.sim.ticks < until) {
      if (r->s.sim.ticks == 1200 || r->s.sim.ticks == 2600) {
        TraceRecorder& scope = *r->s.instruments.oscopes;
        ASSERT_TRUE(scope.Stop() && scope.Clear() && scope.Run());
      }
      r->RunTo(r->s.sim.ticks + 1);
    }
  };
  std::map<uint64_t, nlohmann::json> seen;
  for (uint64_t t : {700ul, 1200ul, 1900ul, 2600ul, 3300ul}) {
    runTo(t);
    seen[t] = FullState(r->s);
  }
  ASSERT_FALSE(seen[3300]["recorders"][0]["segments"].empty());
  std::string error;
  for (uint64_t t : {1900ul, 700ul, 3300ul, 1200ul}) {
    ASSERT_TRUE(r->s.GoTo(t, error)) << error;
    EXPECT_EQ(FullState(r->s), seen[t]) << "at " << t;
  }
  ASSERT_TRUE(r->s.GoTo(700, error)) << error;
  runTo(3300);
  EXPECT_EQ(FullState(r->s), seen[3300]);
}

TEST(Rewind, RefusesTicksOutsideTheSpanKept) {
  Session s;
  s.history.settings.interval = 10;
  s.history.settings.budgetBytes = 1;  // only the latest keyframe stays
  s.sim.circuit().Place(PaletteBySlot(Circuit::kMcuSlot));
  s.CircuitChanged();
  // A program that changes something every tick: keyframes come at the interval.
  s.run.Run("0 REM \"VUDORUZER\"\n10 REM \"A = A + 1\"\n20 REM \"GOTO 10\"\n");
  for (int t = 0; t < 95; ++t) s.Tick(0.01, s.time() + 0.01);
  std::string error;
  const std::string span = "ticks 90 to 95";
  EXPECT_EQ(s.history.SpanText(), span);
  for (uint64_t t : {96ul, 89ul, 0ul}) {
    EXPECT_FALSE(s.GoTo(t, error)) << t;
    EXPECT_NE(error.find(span), std::string::npos) << error;
  }
  EXPECT_TRUE(s.GoTo(92, error)) << error;
  EXPECT_EQ(s.sim.ticks, 92u);

  // An edit of the circuit ends the history.
  s.sim.circuit().Place(PaletteBySlot(0));
  s.CircuitChanged();
  EXPECT_FALSE(s.GoTo(91, error));
}

// Step Back goes to the latest earlier moment on another line, again and again: the lines
// come back in the reverse order the run went through them, across keyframes and waits.
TEST(Rewind, StepBackRetracesTheLines) {
  Session s;
  s.history.settings.interval = 50;
  s.sim.circuit().Place(PaletteBySlot(Circuit::kMcuSlot));
  s.CircuitChanged();
  s.run.Run(
      "0 REM \"VUDORUZER\"\n10 REM \"A = A + 1\"\n20 REM \"WAIT 120\"\n30 REM \"PRINT A\"\n"
      "40 REM \"IF A < 5 THEN 10\"\n50 REM \"WAIT 1000\"\n");
  std::vector<std::pair<int32_t, uint64_t>> runs;  // each line the run stood on, and when
  for (int t = 0; t < 800; ++t) {
    const int32_t line = s.run.interpreter().state().currentLine;
    if (runs.empty() || runs.back().first != line) runs.emplace_back(line, s.sim.ticks);
    s.Tick(0.001, s.time() + 0.001);
  }
  s.run.Pause();
  ASSERT_EQ(runs.back().first, s.run.interpreter().state().currentLine);
  for (size_t i = runs.size() - 1; i-- > 1;) {
    ASSERT_TRUE(s.StepBack());
    EXPECT_EQ(s.run.interpreter().state().currentLine, runs[i].first);
    // The last moment on that line: the next tick moves on.
    const uint64_t lastOnLine = runs[i + 1].second - 1;
    EXPECT_EQ(s.sim.ticks, lastOnLine);
  }
  // The first line was taken by the first tick: before it stands the moment before Run,
  // the start of the history; nothing is earlier.
  ASSERT_TRUE(s.StepBack());
  EXPECT_EQ(s.sim.ticks, 0u);
  EXPECT_FALSE(s.StepBack());
}

// A pause at the present: the circuit ticks on, but ticks that change nothing cost the history
// almost nothing, so what came before the pause stays within a small budget; a moment of the
// pause replays exactly, and Step Back from its end lands before the line it stood on.
TEST(Rewind, IdleTicksCostNoHistory) {
  Session s;
  s.history.settings.interval = 1000;
  s.history.settings.budgetBytes = size_t{256} << 10;
  s.sim.circuit().Place(PaletteBySlot(Circuit::kMcuSlot));
  s.CircuitChanged();
  s.run.Run(
      "0 REM \"VUDORUZER\"\n10 REM \"A = A + 1\"\n20 REM \"PRINT A\"\n"
      "30 REM \"IF A < 30 THEN 10\"\n40 REM \"WAIT 30000\"\n");
  auto tick = [&] { s.Tick(0.001, s.time() + 0.001); };
  while (!s.run.interpreter().state().timed.active) tick();
  const uint64_t waitFrom = s.sim.ticks - 1;  // just before the wait's own tick
  const int32_t waiting = s.run.interpreter().state().currentLine;
  for (int t = 0; t < 2000; ++t) tick();
  s.run.Pause();
  const uint64_t pausedAt = s.sim.ticks;
  const size_t keysBefore = s.history.keyframes();
  Snapshot middle;
  const uint64_t middleTick = pausedAt + 123457;
  for (int t = 0; t < 1000000; ++t) {
    if (s.sim.ticks == middleTick) middle = s.Save();
    tick();
  }
  // Keyframes grow apart while nothing happens: a few dozen for a million ticks.
  EXPECT_LT(s.history.keyframes() - keysBefore, 40u);
  EXPECT_LE(s.history.first(), waitFrom);
  // A moment of the pause is the one the live ticks went through.
  std::string error;
  ASSERT_TRUE(s.GoTo(middleTick, error)) << error;
  EXPECT_EQ(s.Save(), middle);
  // Back at the end, Step Back passes the whole pause and the wait in one step.
  ASSERT_TRUE(s.GoTo(s.history.last(), error)) << error;
  ASSERT_TRUE(s.StepBack());
  EXPECT_EQ(s.sim.ticks, waitFrom);
  EXPECT_NE(s.run.interpreter().state().currentLine, waiting);
}

TEST(Rewind, RestoreRefusesASnapshotOfAnotherCircuit) {
  Session a, b;
  a.sim.circuit().Place(PaletteBySlot(Circuit::kMcuSlot));
  b.sim.circuit().Place(PaletteBySlot(0));
  std::string error;
  EXPECT_FALSE(b.Restore(a.Save(), error));
  EXPECT_EQ(error, "the snapshot was taken of another circuit");
}

}  // namespace
}  // namespace ovel
