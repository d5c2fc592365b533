// Helpers for the sound tests: tones to stand in for recordings, a scratch
// folder, environment overrides and a log catcher.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_log.h"
#include "audio/wav.h"

namespace ovel::audio::testing {

// A sine tone at 16-bit mono, like the speech recordings (22050 Hz).
inline Pcm Tone(double hz, double seconds, int rate = 22050, double amplitude = 0.5) {
  Pcm pcm{rate, 1, {}};
  const auto frames = static_cast<size_t>(seconds * rate);
  for (size_t i = 0; i < frames; ++i)
    pcm.samples.push_back(static_cast<int16_t>(
        std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate))));
  return pcm;
}

class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("ovelaudio-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string Write(const std::string& name, const Pcm& pcm) const {
    std::string error;
    const std::string file = (path_ / name).string();
    EXPECT_TRUE(WriteWavFile(file, pcm, error)) << error;
    return file;
  }

 private:
  std::filesystem::path path_;
};

// Sets an environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Collects log lines while alive.
class LogCatcher {
 public:
  LogCatcher() {
    SetLogSink([this](const std::string& m) {
      std::lock_guard lock(mutex_);
      lines_.push_back(m);
    });
  }
  ~LogCatcher() { SetLogSink(nullptr); }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Waits for `done` with a generous limit; the tests never depend on speed.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace ovel::audio::testing
