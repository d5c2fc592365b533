#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "project/project_file.h"

namespace ovel {

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::random_device rd;
  const fs::path temp =
      target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
  std::FILE* f = std::fopen(temp.string().c_str(), "wb");
  if (!f) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  int savedErrno = errno;
  ok = (std::fflush(f) == 0) && ok;
  if (std::fclose(f) != 0) ok = false;
  if (!ok) {
    error = path + ": " + std::strerror(savedErrno ? savedErrno : EIO);
    std::remove(temp.string().c_str());
    return false;
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    error = path + ": " + ec.message();
    std::remove(temp.string().c_str());
    return false;
  }
  return true;
}

}  // namespace ovel
