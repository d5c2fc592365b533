/*
 * Loads a project's circuit and a program's text into the session, then starts the run and puts a
 * refusal into words. The loaders report failure through their error text.
 */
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
  // Notes do not stop the load; they go to stderr, apart from the message pane lines on standard
  // output.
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

std::string RunRefusalText(ovel::RunRefusal refusal) {
  switch (refusal) {
    case ovel::RunRefusal::None:
      return "";
    case ovel::RunRefusal::RunDisabled:
      return "Run is disabled while a program runs";
    case ovel::RunRefusal::NoMicrocontroller:
      return "Run refused: the project has no microcontroller (单片机MCU)";
    case ovel::RunRefusal::NoHeader:
      return "Run refused: the program's first line numbered 0 or more is not the header "
             "0 REM \"VUDORUZER\"";
  }
  // Reached only by a value outside the cases above; PressRun would then return false with an
  // empty message.
  return "";
}

// Overwrites error in either case, so it is empty after a successful start.
bool PressRun(Session& s, std::string& error) {
  const ovel::RunRefusal refused = s.run.Run(s.programText);
  error = RunRefusalText(refused);
  return refused == ovel::RunRefusal::None;
}

}  // namespace ovelcli
