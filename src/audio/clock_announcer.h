// The talking clock's worker: speaks a list of words one after another on its
// own thread, at most one announcement at a time. The program waits on the
// running count, never on the thread.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ovel::audio {

class ClockAnnouncer {
 public:
  // Says one word and returns when it has ended; `cancel` turns true when the
  // announcer is being destroyed, and a word that waits polls it to end early.
  using SayWord = std::function<void(const std::string& word, const std::atomic<bool>& cancel)>;

  explicit ClockAnnouncer(SayWord say) : say_(std::move(say)) {}
  ~ClockAnnouncer();
  ClockAnnouncer(const ClockAnnouncer&) = delete;
  ClockAnnouncer& operator=(const ClockAnnouncer&) = delete;

  // Starts an announcement unless one is running (then false, nothing new).
  bool Start(std::vector<std::string> words);
  // Number of running announcements: 0 or 1.
  int Running() const { return running_.load(); }

 private:
  SayWord say_;
  std::mutex mutex_;  // guards starting and joining the worker
  std::thread worker_;
  std::atomic<int> running_ = 0;
  std::atomic<bool> cancel_ = false;
};

}  // namespace ovel::audio
