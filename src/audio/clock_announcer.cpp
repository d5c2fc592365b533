/*
 * Gives each announcement a new thread, joined by the next Start that is accepted or by the
 * destructor.
 */
#include "audio/clock_announcer.h"

namespace ovel::audio {

ClockAnnouncer::~ClockAnnouncer() {
  cancel_ = true;
  std::lock_guard lock(mutex_);
  if (worker_.joinable()) worker_.join();
}

bool ClockAnnouncer::Start(std::vector<std::string> words) {
  std::lock_guard lock(mutex_);
  if (running_.load() != 0) return false;
  // The previous worker has finished its words; collect its thread.
  if (worker_.joinable()) worker_.join();
  // Set before the thread exists, so Running cannot report 0 between Start and the first word.
  running_ = 1;
  worker_ = std::thread([this, words = std::move(words)] {
    for (const std::string& word : words) {
      if (cancel_) break;
      say_(word, cancel_);
    }
    running_ = 0;
  });
  return true;
}

}  // namespace ovel::audio
