// The program side of a headless run: reading the program text and pressing Run.
#pragma once

#include <string>

#include "project/project_file.h"
#include "session.h"

namespace ovelcli {

// Exit codes of the run subcommand besides 0 (done) and 2 (unreadable input).
inline constexpr int kExitRunRefused = 3;
inline constexpr int kExitRunDidNotEnd = 4;
// Without --ticks a program runs until it ends, but never longer than this.
inline constexpr long long kMaxTicksUntilEnd = 1'000'000;

// Reads a project file and puts its circuit into the session's simulator.
bool LoadProject(Session& s, const std::string& path, std::string& error);

// The largest program file read (the page checks it too).
inline constexpr size_t kMaxProgramBytes = ovel::kMaxProgramBytes;

// Reads a program text file as UTF-8 (or GB18030, decoded) into s.programText; a file that
// is not a regular one (a FIFO, a device) or is larger than ovel::kMaxProgramBytes is
// refused.
bool LoadProgram(Session& s, const std::string& path, std::string& error);

// The runner's words for why Run did nothing; empty for None.
std::string RunRefusalText(ovel::RunRefusal refusal);

// Presses Run; false with a message saying why Run did nothing.
bool PressRun(Session& s, std::string& error);

}  // namespace ovelcli
