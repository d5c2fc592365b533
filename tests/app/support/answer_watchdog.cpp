/*
 * Runs a thread that waits on a condition variable and aborts the process unless a new step or the
 * destructor wakes it in time.
 */
#include "support/answer_watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace ovelapp::testing {

AnswerWatchdog::AnswerWatchdog(std::chrono::seconds limit)
    : limit_(limit), thread_([this] { Watch(); }) {}

AnswerWatchdog::~AnswerWatchdog() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  // The thread must be joined before the mutex and texts it uses are destroyed.
  thread_.join();
}

void AnswerWatchdog::Step(std::string what) {
  {
    std::lock_guard lock(mutex_);
    ++steps_;
    what_ = std::move(what);
  }
  wake_.notify_one();
}

void AnswerWatchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const uint64_t seen = steps_;
    // Comparing counts keeps a spurious wake-up from passing for a step.
    if (!wake_.wait_for(lock, limit_, [&] { return stop_ || steps_ != seen; })) {
      std::fprintf(stderr, "no answer for %lld s, during: %s\n",
                   static_cast<long long>(limit_.count()), what_.c_str());
      std::fflush(stderr);
      std::abort();
    }
  }
}

}  // namespace ovelapp::testing
