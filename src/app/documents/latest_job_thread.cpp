/*
 * Runs posted jobs one after another on a single thread, with one slot for the next job. Post,
 * Wait and Run share one mutex and one condition variable, so each change wakes all waiters and
 * each rechecks its own condition.
 */
#include "documents/latest_job_thread.h"

#include <utility>

namespace ovelapp {

LatestJobThread::LatestJobThread() : thread_([this] { Run(); }) {}

LatestJobThread::~LatestJobThread() {
  Wait();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void LatestJobThread::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
  }
  changed_.notify_all();
}

void LatestJobThread::Wait() {
  std::unique_lock lock(mutex_);
  // A job must not call this itself: running_ stays true until it returns.
  changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

void LatestJobThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || waiting_; });
    if (!waiting_) return;  // stopping with nothing left to do
    std::function<void()> job = std::exchange(waiting_, nullptr);
    // Set before unlocking, so Wait never sees an empty slot while the job taken from it is
    // unfinished.
    running_ = true;
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace ovelapp
