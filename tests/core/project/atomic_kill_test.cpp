// Saving killed at random moments: the file is always the complete old text or the
// complete new one, and no temporary file survives the next save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "project/project_file.h"

namespace ovel {
namespace {

namespace fs = std::filesystem;

std::string Text(char fill, size_t size) {
  std::string s(size, fill);
  for (size_t i = 99; i < size; i += 100) s[i] = '\n';
  return s;
}

size_t FilesIn(const fs::path& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(AtomicWrite, KilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  const fs::path dir = fs::temp_directory_path() / ("ovel_kill_test_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string target = (dir / "project.dps").string();
  const std::string texts[2] = {Text('a', 1 << 20), Text('b', (1 << 20) + 4321)};
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(target, texts[0], error)) << error;

  // How long one save takes here, to spread the kills over it.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WriteFileAtomically(target, texts[1], error)) << error;
  const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
  std::mt19937 random(12345);
  std::uniform_int_distribution<long> delay(0, std::max<long>(50, saveUs * 3 / 2));

  int completed = 0, killed = 0;
  size_t leftovers = 0;
  for (int run = 0; run < 300; ++run) {
    std::string before;
    ASSERT_TRUE(ReadWholeFile(target, before, error));
    const std::string& next = before == texts[0] ? texts[1] : texts[0];
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string childError;
      _exit(WriteFileAtomically(target, next, childError) ? 0 : 1);
    }
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++killed;
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      ++completed;
    }
    std::string after;
    ASSERT_TRUE(ReadWholeFile(target, after, error));
    ASSERT_TRUE(after == texts[0] || after == texts[1])
        << "run " << run << ": torn file of " << after.size() << " bytes";
    if (WIFEXITED(status)) {
      EXPECT_EQ(after, next) << "run " << run;
    }
    // A file left by the kill is at most the one linked just before its rename.
    leftovers += FilesIn(dir) - 1;
    ASSERT_LE(FilesIn(dir), 2u) << "run " << run;
  }
  // The next save clears what dead processes left.
  ASSERT_TRUE(WriteFileAtomically(target, texts[0], error)) << error;
  EXPECT_EQ(FilesIn(dir), 1u);
  EXPECT_GT(killed, 0);
  RecordProperty("killed", killed);
  RecordProperty("completed", completed);
  RecordProperty("leftovers", static_cast<int>(leftovers));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ovel
