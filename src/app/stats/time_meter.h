// Counts how often a piece of work ran and how long it took: the canvas's paints and
// the window's ticks, read by the frame-rate report.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <cstdint>

namespace ovelapp {

class TimeMeter {
 public:
  // Times the work between its construction and its end of scope.
  class Scope {
   public:
    explicit Scope(TimeMeter& meter) : meter_(meter) { clock_.start(); }
    ~Scope() { meter_.Add(clock_.nsecsElapsed()); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TimeMeter& meter_;
    QElapsedTimer clock_;
  };

  void Add(int64_t ns) {
    ++count_;
    totalNs_ += ns;
    maxNs_ = std::max(maxNs_, ns);
  }
  void Reset() { count_ = totalNs_ = maxNs_ = 0; }

  int64_t count() const { return count_; }
  int64_t totalNs() const { return totalNs_; }
  int64_t maxNs() const { return maxNs_; }
  double meanNs() const {
    return count_ > 0 ? static_cast<double>(totalNs_) / static_cast<double>(count_) : 0.0;
  }

 private:
  int64_t count_ = 0;
  int64_t totalNs_ = 0;
  int64_t maxNs_ = 0;
};

}  // namespace ovelapp
