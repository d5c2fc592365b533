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
#include "modules/audioas.h"
#include "modules/oscopes.h"
#include "modules/vcd_writer.h"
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

  ~VcdExport() {
    // A run that ended early leaves no half-written dump behind.
    if (!partPath.empty()) std::remove(partPath.c_str());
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
  e.file.open(e.partPath, std::ios::binary | std::ios::trunc);
  if (!e.file) {
    error = "--vcd " + e.path + ": cannot write there (" + std::strerror(errno) + ")";
    e.partPath.clear();
    return false;
  }
  e.writer = std::make_unique<VcdWriter>(e.file);
  for (const auto& c : s.sim.circuit().components()) {
    if (dynamic_cast<const ovel::TSimuOScopes*>(c.get())) DeclareProbe(e, *c, "oscilloscope");
    if (dynamic_cast<const ovel::TSimuAudioas*>(c.get())) DeclareProbe(e, *c, "audio_analyser");
  }
  if (const ovel::Component* mcu = s.sim.circuit().mcu()) DeclareMcu(e, *mcu);
  std::ostringstream comment;
  comment << "one time unit is one simulation tick of " << s.dt << " s";
  e.writer->Begin(VcdWriter::TimescaleFor(s.dt), comment.str());
  Sample(e, s);
  return true;
}

void AfterTick(VcdExport& e, Session& s) {
  if (e.writer) Sample(e, s);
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
  hooks.finish = [e](Session& s, std::string& error) { return Finish(*e, s, error); };
  RegisterRunHooks(std::move(hooks));
}

}  // namespace ovelcli
