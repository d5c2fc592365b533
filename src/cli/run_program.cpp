#include "run_program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  s.sim.ReplaceCircuit(std::move(loaded.circuit));
  return true;
}

namespace {

// The bytes of a program file. Only a regular file of a program's size is read: a FIFO
// or a device could block for ever or never end, and a file of megabytes is not a
// program text.
bool ReadProgramFile(const std::string& path, std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > static_cast<off_t>(kMaxProgramBytes)) {
    error = path + (S_ISDIR(st.st_mode) ? ": is a directory"
                    : !S_ISREG(st.st_mode)
                        ? ": is not a regular file"
                        : ": is larger than " + std::to_string(kMaxProgramBytes / 1024) +
                              " KiB, too large for a program");
    ::close(fd);
    return false;
  }
  bytes.clear();
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": " + std::strerror(errno);
      break;
    }
    bytes.append(buf, static_cast<size_t>(n));
    if (bytes.size() > kMaxProgramBytes) {
      error = path + ": grew beyond " + std::to_string(kMaxProgramBytes / 1024) + " KiB while read";
      break;
    }
  }
  ::close(fd);
  return error.empty();
}

}  // namespace

bool LoadProgram(Session& s, const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadProgramFile(path, bytes, error)) return false;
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
  return "";
}

bool PressRun(Session& s, std::string& error) {
  const ovel::RunRefusal refused = s.run.Run(s.programText);
  error = RunRefusalText(refused);
  return refused == ovel::RunRefusal::None;
}

}  // namespace ovelcli
