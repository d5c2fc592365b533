#include "run_program.h"

#include <iostream>

#include "basic/program_text.h"
#include "project/project_file.h"

namespace ovelcli {

bool LoadProject(Session& s, const std::string& path, std::string& error) {
  ovel::LoadedProject loaded;
  ovel::ProjectError err;
  if (!ovel::ReadProjectFile(path, loaded, err)) {
    error = err.message;
    return false;
  }
  for (const std::string& note : loaded.notes) std::cerr << "ovelsimu-cli: note: " << note << "\n";
  s.sim.ReplaceCircuit(std::move(loaded.circuit));
  return true;
}

bool LoadProgram(Session& s, const std::string& path, std::string& error) {
  std::string bytes;
  if (!ovel::ReadWholeFile(path, bytes, error, ovel::kMaxProgramBytes, "a program")) return false;
  std::string reason;
  if (!ovel::DecodeProgramText(bytes, s.programText, reason)) {
    error = path + ": " + reason;
    return false;
  }
  return true;
}

bool PressRun(Session& s, std::string& error) {
  switch (s.run.Run(s.programText)) {
    case ovel::RunRefusal::None:
      return true;
    case ovel::RunRefusal::RunDisabled:
      error = "Run is disabled while a program runs";
      return false;
    case ovel::RunRefusal::NoMicrocontroller:
      error = "Run refused: the project has no microcontroller (单片机MCU)";
      return false;
    case ovel::RunRefusal::NoHeader:
      error =
          "Run refused: the program's first line numbered 0 or more is not the header "
          "0 REM \"VUDORUZER\"";
      return false;
  }
  return false;
}

}  // namespace ovelcli
