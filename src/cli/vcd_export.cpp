// `run --vcd OUT.vcd`: every instrument input and every microcontroller pin, one time
// unit per tick, as a Value Change Dump for a wave viewer.
//
// Time T holds the nets as they are after T ticks (time 0: as loaded). An instrument
// input gives two variables: a wire (1 or 0 by the level, z when nothing drives it,
// x for a conflict of pulse drivers, which the windows draw as gaps) and a real with
// the value the probe reads. A microcontroller pin is a wire with its net's level
// (z when undriven). The dump goes to a temporary file next to OUT, renamed at the end.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/catalogue.h"
#include "circuit/hand_operated.h"
#include "modules/vcd_writer.h"
#include "quit_cleanup.h"
#include "session.h"

namespace ovelcli {
namespace {

using ovel::VcdWriter;

struct VcdExport {
  std::vector<CLI::Option*> options;  // --vcd on run and on each command that runs like it
  std::string path;                   // --vcd
  std::string partPath;
  std::ofstream file;
  std::unique_ptr<VcdWriter> writer;
  struct Probe {
    const ovel::TSimuPortInfo* port;
    int wire, real;
  };
  struct Pin {
    const ovel::TSimuPortInfo* port;
    int wire;
  };
  std::vector<Probe> probes;
  std::vector<Pin> pins;
  // Where the dump ends after each time that wrote something, in time order: a rewind
  // cuts the file back to its moment, so that the abandoned future leaves nothing behind.
  struct End {
    uint64_t tick;
    std::streamoff offset;
  };
  std::vector<End> ends;

  void NoteEnd(uint64_t tick) {
    const std::streamoff at = file.tellp();
    if (ends.empty() || ends.back().offset != at) ends.push_back({tick, at});
  }

  ~VcdExport() {
    // A run that ended early leaves no half-written dump behind.
    if (!partPath.empty()) {
      std::remove(partPath.c_str());
      KeepOnQuitSignal(partPath);
    }
  }
};

void DeclareProbe(VcdExport& e, const ovel::Component& c, const std::string& scope) {
  for (int i = 0; i < c.pinCount(); ++i) {
    const std::string name(1, static_cast<char>('A' + i));
    const int wire = e.writer->Declare(scope, name, VcdWriter::Type::Wire);
    const int real = e.writer->Declare(scope, name + "_value", VcdWriter::Type::Real);
    e.probes.push_back({&c.port(i), wire, real});
  }
}

void DeclareMcu(VcdExport& e, const ovel::Component& mcu) {
  // Supply pins share names (two GND pins); those get their package pin number.
  std::map<std::string, int> uses;
  for (int i = 0; i < mcu.pinCount(); ++i) ++uses[ovel::McuPinName(i)];
  for (int i = 0; i < mcu.pinCount(); ++i) {
    std::string name = ovel::McuPinName(i);
    if (uses[name] > 1) name += "_" + std::to_string(i + 1);
    e.pins.push_back({&mcu.port(i), e.writer->Declare("mcu", name, VcdWriter::Type::Wire)});
  }
}

void Sample(VcdExport& e, Session& s) {
  ovel::Nets& nets = s.sim.circuit().nets();
  e.writer->At(s.tick);
  for (const VcdExport::Probe& p : e.probes) {
    const ovel::NetSignal sig = nets.ClassifyNet(*p.port);
    const char bit = sig.kind == ovel::SignalKind::Open       ? 'z'
                     : sig.kind == ovel::SignalKind::Conflict ? 'x'
                     : sig.value >= 0.5                       ? '1'
                                                              : '0';
    e.writer->Bit(p.wire, bit);
    e.writer->Real(p.real, sig.value);
  }
  for (const VcdExport::Pin& p : e.pins) {
    const int level = nets.ReadPin(*p.port);
    e.writer->Bit(p.wire, level < 0 ? 'z' : level ? '1' : '0');
  }
}

bool Start(VcdExport& e, Session& s, std::string& error) {
  if (std::none_of(e.options.begin(), e.options.end(),
                   [](const CLI::Option* o) { return o->count() > 0; }))
    return true;
  if (e.path.empty()) {
    error = "--vcd needs a file name";
    return false;
  }
  e.partPath = e.path + ".part";
  // Before the file exists, so that no moment of it is left to a signal.
  RemoveOnQuitSignal(e.partPath);
  e.file.open(e.partPath, std::ios::binary | std::ios::trunc);
  if (!e.file) {
    error = "--vcd " + e.path + ": cannot write there (" + std::strerror(errno) + ")";
    KeepOnQuitSignal(e.partPath);
    e.partPath.clear();
    return false;
  }
  e.writer = std::make_unique<VcdWriter>(e.file);
  for (const auto& c : s.sim.circuit().components()) {
    const ovel::HandOperated* hand = ovel::HandOf(c.get());
    const ovel::DeviceWindow window = hand ? hand->window() : ovel::DeviceWindow::None;
    if (window == ovel::DeviceWindow::Oscilloscope) DeclareProbe(e, *c, "oscilloscope");
    if (window == ovel::DeviceWindow::AudioAnalyser) DeclareProbe(e, *c, "audio_analyser");
  }
  if (const ovel::Component* mcu = s.sim.circuit().mcu()) DeclareMcu(e, *mcu);
  std::ostringstream comment;
  comment << "one time unit is one simulation tick of " << s.dt << " s";
  e.writer->Begin(VcdWriter::TimescaleFor(s.dt), comment.str());
  Sample(e, s);
  e.NoteEnd(s.tick);
  return true;
}

void AfterTick(VcdExport& e, Session& s) {
  if (!e.writer) return;
  Sample(e, s);
  e.NoteEnd(s.tick);
}

// The session went back to the moment after tick s.tick - 1 was simulated, time s.tick
// of the dump: what was written after it goes, and the writer takes the values of that
// moment as written (they are, by the time they were first reached).
bool Rewound(VcdExport& e, Session& s, std::string& error) {
  if (!e.writer || e.ends.empty() || s.tick < e.ends.front().tick) return true;
  // The last time written at or before the moment gone back to.
  auto after = std::upper_bound(e.ends.begin(), e.ends.end(), s.tick,
                                [](uint64_t t, const VcdExport::End& x) { return t < x.tick; });
  e.ends.erase(after, e.ends.end());
  const std::streamoff end = e.ends.back().offset;
  e.file.flush();
  std::error_code ec;
  std::filesystem::resize_file(e.partPath, static_cast<uintmax_t>(end), ec);
  e.file.seekp(end);
  if (ec || !e.file) {
    error = "--vcd " + e.path + ": cannot go back for the rewind (" +
            (ec ? ec.message() : std::string("write error")) + ")";
    return false;
  }
  e.writer->Rewind(s.tick);
  Sample(e, s);
  return true;
}

bool Finish(VcdExport& e, Session& s, std::string& error) {
  if (!e.writer) return true;
  e.writer->End(s.tick);
  e.file.close();
  if (!e.file) {
    error = "--vcd " + e.path + ": writing failed";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(e.partPath, e.path, ec);
  if (ec) {
    error = "--vcd " + e.path + ": " + ec.message();
    return false;
  }
  KeepOnQuitSignal(e.partPath);
  e.partPath.clear();
  return true;
}

}  // namespace

void AddVcdExport() {
  auto e = std::make_shared<VcdExport>();
  RunHooks hooks;
  hooks.addOptions = [e](CLI::App& run) {
    e->options.push_back(
        run.add_option("--vcd", e->path,
                       "write every instrument input and MCU pin per tick as a Value Change Dump"));
  };
  hooks.start = [e](Session& s, std::string& error) { return Start(*e, s, error); };
  hooks.afterTick = [e](Session& s, std::string&) {
    AfterTick(*e, s);
    return true;
  };
  hooks.rewound = [e](Session& s, std::string& error) { return Rewound(*e, s, error); };
  hooks.finish = [e](Session& s, std::string& error) { return Finish(*e, s, error); };
  RegisterRunHooks(std::move(hooks));
}

}  // namespace ovelcli
