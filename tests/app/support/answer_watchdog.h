// Ends the test process when the user-interface thread stops answering: a nested event
// loop that nobody closes, or an endless loop, would otherwise hang the test until CTest
// kills it without a word. The thread says before each step what it is about to do; when
// no step begins within the limit, the last one is printed and the process aborts.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace ovelapp::testing {

class AnswerWatchdog {
 public:
  explicit AnswerWatchdog(std::chrono::seconds limit);
  ~AnswerWatchdog();
  AnswerWatchdog(const AnswerWatchdog&) = delete;
  AnswerWatchdog& operator=(const AnswerWatchdog&) = delete;

  void Step(std::string what);

 private:
  void Watch();

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t steps_ = 0;
  std::string what_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace ovelapp::testing
