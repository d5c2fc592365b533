// Replacing a file so that a crash, a full disk or a kill at any moment leaves either the
// complete old file or the complete new one under the name.
//
// The new text goes into a file of its own that has no name yet (O_TMPFILE) or, where the
// file system cannot do that, into a new name created exclusively (never a link, never a
// file that was already there). It is written, synced, given the old file's permission
// bits, and only then linked or renamed over the target; the folder is synced last so
// the rename itself survives a power cut. A kill during the write leaves nothing behind;
// only a kill between the link and the rename can leave a named temporary file, and the
// next save of the same file removes such leftovers of dead processes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "project/project_file.h"

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ovel {
namespace {

namespace fs = std::filesystem;

std::string Describe(const std::string& path, int err) {
  return path + ": " + std::strerror(err);
}

// A symbolic link is saved through: the file it points to is replaced, the link stays.
fs::path ResolveTarget(const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
  fs::path resolved = fs::weakly_canonical(target, ec);
  return ec ? target : resolved;
}

#ifdef _WIN32

bool WriteReplacing(const fs::path& target, std::string_view text, std::string& error) {
  std::random_device rd;
  const fs::path temp = target.parent_path() / (target.filename().string() + ".ovel-tmp-" +
                                                std::to_string(rd() % 1000000));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      error = Describe(target.string(), EIO);
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    error = target.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

#else

constexpr const char* kTempMarker = ".ovel-tmp-";

// The name a temporary file gets in the target's folder: hidden, naming the target and
// the process that made it, so that leftovers can be recognised and cleared.
std::string TempPrefix(const fs::path& target) {
  return "." + target.filename().string() + kTempMarker;
}

// Removes temporary files of this target left by processes that no longer run.
void RemoveLeftovers(const fs::path& target) {
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = TempPrefix(target);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  int Close() {
    int r = 0;
    if (fd_ >= 0) r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const fs::path& dir) {
  Fd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.get() >= 0) ::fsync(d.get());
}

// A new named temporary file, created exclusively.
int CreateNamedTemp(const fs::path& target, fs::path& name) {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target.parent_path() /
           (TempPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000));
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteReplacing(const fs::path& target, std::string_view text, std::string& error) {
  const fs::path dir = target.parent_path();
  const std::string dirName = dir.empty() ? std::string(".") : dir.string();
  RemoveLeftovers(target);

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) {
    error = Describe(target.string(), EISDIR);
    return false;
  }

  fs::path named;  // empty while the new file has no name
  Fd fd(::open(dirName.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (fd.get() < 0) {
    // Older kernels and some file systems: a named file, created exclusively.
    if (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == EROFS) {
      error = Describe(target.string(), errno);
      return false;
    }
    fd.Reset(CreateNamedTemp(target, named));
    if (fd.get() < 0) {
      error = Describe(target.string(), errno);
      return false;
    }
  }
  auto fail = [&](int err) {
    error = Describe(target.string(), err);
    fd.Close();
    if (!named.empty()) ::unlink(named.c_str());
    return false;
  };

  if (!WriteAll(fd.get(), text)) return fail(errno);
  if (replacing && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);

  if (named.empty()) {
    // Give the unnamed file a name: directly the target when there is none yet (atomic
    // and final), otherwise a temporary name that is renamed over the old file.
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    if (!replacing &&
        ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      fd.Close();
      SyncFolder(dir);
      return true;
    }
    std::random_device rd;
    for (int attempt = 0; attempt < 100 && named.empty(); ++attempt) {
      fs::path candidate = dir / (TempPrefix(target) + std::to_string(::getpid()) + "-" +
                                  std::to_string(rd() % 1000000));
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0)
        named = candidate;
      else if (errno != EEXIST)
        return fail(errno);
    }
    if (named.empty()) return fail(EEXIST);
  }
  if (fd.Close() != 0) return fail(errno);
  if (::rename(named.c_str(), target.c_str()) != 0) return fail(errno);
  SyncFolder(dir);
  return true;
}

#endif

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  return WriteReplacing(ResolveTarget(fs::path(path)), text, error);
}

}  // namespace ovel
