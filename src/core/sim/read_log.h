// The values a stream of reads returned, numbered from 0 and stored run-length: a clock
// read a thousand times within the same second costs one entry. Replaying asks for the
// value of read n; going back drops the reads from n on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovel {

template <typename T>
class ReadLog {
 public:
  void Append(const T& value) {
    if (entries_.empty() || !(entries_.back().value == value)) entries_.push_back({count_, value});
    ++count_;
  }
  uint64_t count() const { return count_; }
  // The value read n returned; nullptr when it is not held (dropped, or not read yet).
  const T* At(uint64_t n) const {
    if (n >= count_ || entries_.empty() || n < entries_.front().first) return nullptr;
    auto it = std::upper_bound(entries_.begin(), entries_.end(), n,
                               [](uint64_t k, const Entry& e) { return k < e.first; });
    return &std::prev(it)->value;
  }
  // Forgets read n and all after it.
  void Truncate(uint64_t n) {
    if (n >= count_) return;
    while (!entries_.empty() && entries_.back().first >= n) entries_.pop_back();
    count_ = n;
  }
  // Forgets what only reads before n returned.
  void DropBefore(uint64_t n) {
    auto it = std::upper_bound(entries_.begin(), entries_.end(), n,
                               [](uint64_t k, const Entry& e) { return k < e.first; });
    if (it != entries_.begin()) entries_.erase(entries_.begin(), std::prev(it));
  }
  // Forgets everything; the next read is read n.
  void StartAt(uint64_t n) {
    entries_.clear();
    count_ = n;
  }
  size_t bytes() const { return entries_.capacity() * sizeof(Entry); }

 private:
  struct Entry {
    uint64_t first;  // the first read that returned it
    T value;
  };
  std::vector<Entry> entries_;
  uint64_t count_ = 0;
};

}  // namespace ovel
