// Reading a file whole, within a size limit. Only a regular file is read: a FIFO would
// block the opening for ever (and with it every event, the quit signals' included), and a
// device such as /dev/zero never ends. The size is checked before anything is read and
// again while reading, for a file that grows meanwhile.
#include <cerrno>
#include <cstring>
#include <string>

#include "project/project_file.h"

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ovel {

std::string TooLarge(size_t maxBytes, const char* what) {
  return "is larger than " + std::to_string(maxBytes / 1024) + " KiB, too large for " + what;
}

#ifdef _WIN32

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error, size_t maxBytes,
                   const char* what) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + (ec ? ": " + ec.message() : ": is not a regular file");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  text.clear();
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = path + ": " + TooLarge(maxBytes, what);
      return false;
    }
  }
  if (in.bad()) {
    error = path + ": read error";
    return false;
  }
  return true;
}

#else

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error, size_t maxBytes,
                   const char* what) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string why;  // `error` may hold an earlier message
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = path + ": " + std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    why = path + ": is a directory";
  } else if (!S_ISREG(st.st_mode)) {
    why = path + ": is not a regular file (a pipe or a device), so it is not read";
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    why = path + ": " + TooLarge(maxBytes, what);
  }
  if (!why.empty()) {
    error = why;
    ::close(fd);
    return false;
  }
  text.clear();
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) {
      why = path + ": " + std::strerror(errno);
      break;
    }
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > maxBytes) {
      why = path + ": " + TooLarge(maxBytes, what);
      break;
    }
  }
  ::close(fd);
  if (!why.empty()) error = why;
  return why.empty();
}

#endif

}  // namespace ovel
