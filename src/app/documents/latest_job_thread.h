// A thread of its own for slow work whose newest request is all that matters (writing a
// copy of the current state): one job runs at a time, and a job posted while another
// waits replaces the waiting one.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ovelapp {

class LatestJobThread {
 public:
  LatestJobThread();
  // Runs what is waiting, then ends the thread.
  ~LatestJobThread();
  LatestJobThread(const LatestJobThread&) = delete;
  LatestJobThread& operator=(const LatestJobThread&) = delete;

  void Post(std::function<void()> job);
  // Returns once no job waits or runs: whatever the jobs touch is the caller's again.
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> waiting_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once everything above is built
};

}  // namespace ovelapp
