// Reads arbitrary bytes as a project file, writes what was read and reads that again:
// the second reading must succeed and give the same circuit, written as the same text.
//
// From the repository root (each command on one line):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DOVEL_FUZZ=ON
//       -DOVEL_BUILD_GUI=OFF -DOVEL_BUILD_BENCH=OFF
//   cmake --build build-fuzz --target project_fuzz
//   mkdir -p fuzz-corpus-project
//   build-fuzz/bin/project_fuzz -max_total_time=600 -max_len=8192 -rss_limit_mb=1024
//       fuzz-corpus-project fuzz/corpus/project examples
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "project/project_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// What the file keeps of a circuit: kinds, places, slots and wires, compared directly
// and not only through the writer.
void CheckSameCircuit(const ovel::Circuit& a, const ovel::Circuit& b) {
  Check(a.size() == b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    Check(a.at(i).type() == b.at(i).type());
    Check(a.at(i).x == b.at(i).x && a.at(i).y == b.at(i).y);
    Check(a.SlotOf(&a.at(i)) == b.SlotOf(&b.at(i)));
  }
  size_t kept = 0;
  for (const ovel::Wire& w : a.wires()) {
    auto [st, si] = a.LocatePin(w.src);
    auto [dt, di] = a.LocatePin(w.dst);
    if (st < 0 || si < 0 || dt < 0 || di < 0) continue;  // not written: nothing to compare
    Check(kept < b.wires().size());
    const ovel::Wire& v = b.wires()[kept++];
    Check(b.LocatePin(v.src) == std::make_pair(st, si));
    Check(b.LocatePin(v.dst) == std::make_pair(dt, di));
    Check(v.bends == w.bends);
  }
  Check(kept == b.wires().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ovel::LoadedProject first;
  ovel::ProjectError error;
  if (!ovel::ParseProject(bytes, "fuzz.dps", first, error)) {
    Check(!error.message.empty());
    return 0;
  }
  const std::string written = ovel::WriteProjectXml(*first.circuit, first.prolog);
  ovel::LoadedProject second;
  Check(ovel::ParseProject(written, "fuzz.dps", second, error));
  CheckSameCircuit(*first.circuit, *second.circuit);
  Check(ovel::WriteProjectXml(*second.circuit, second.prolog) == written);
  return 0;
}
