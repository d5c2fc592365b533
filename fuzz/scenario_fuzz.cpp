// Reads arbitrary bytes as a scenario file, in a folder that holds a project with every
// palette item (p.dps) and a program (p.txt), so that the names a scenario uses can be
// found and the reading goes past the file names into the steps and conditions. Reading
// must end with a scenario or with a message; it never crashes.
//
// From the repository root (each command on one line):
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DOVEL_FUZZ=ON
//       -DOVEL_BUILD_GUI=OFF -DOVEL_BUILD_BENCH=OFF
//   cmake --build build-fuzz --target scenario_fuzz
//   mkdir -p fuzz-corpus-scenario
//   build-fuzz/bin/scenario_fuzz -max_total_time=600 -max_len=4096 -timeout=10
//       fuzz-corpus-scenario fuzz/corpus/scenario
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kinds/factory.h"
#include "kinds/registry.h"
#include "project/project_file.h"
#include "scenario/scenario_reader.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::filesystem::path MakeFolder() {
  namespace fs = std::filesystem;
  std::string templ = (fs::temp_directory_path() / "scenario_fuzz.XXXXXX").string();
  Check(::mkdtemp(templ.data()) != nullptr);
  const fs::path dir = templ;
  auto circuit = ovel::NewCircuit();
  for (const ovel::PaletteItem& item : ovel::Palette()) circuit->Place(item);
  std::ofstream(dir / "p.dps", std::ios::binary) << ovel::WriteProjectXml(*circuit);
  std::ofstream(dir / "p.txt", std::ios::binary)
      << "0 REM \"VUDORUZER\"\r\n10 REM \"DDRB 255\"\r\n20 REM \"PRINT 1\"\r\n";
  return dir;
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path dir = MakeFolder();
  // The folder goes when the process ends normally (a finding leaves it for a look).
  static const struct Remover {
    ~Remover() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } remover;
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = Folder() / "s.yaml";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<ovelcli::scenario::Scenario> scenarios;
  std::string error;
  if (!ovelcli::scenario::ReadScenarioFile(file.string(), {}, scenarios, error))
    Check(!error.empty());
  return 0;
}
