#include "workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "results_file.h"

namespace ovelcli::scenario {
namespace {

using Clock = std::chrono::steady_clock;

// A pipe may take only part of the text, so this goes on from the offset reached. On an error
// other than an interruption it gives up; the parent then gets cut-off JSON that does not parse.
void WriteAll(int fd, const std::string& text) {
  size_t off = 0;
  while (off < text.size()) {
    const ssize_t n = write(fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    off += static_cast<size_t>(n);
  }
}

// The signals that stop the whole test run. While the workers run they are blocked and
// let through only while waiting for the workers, so that one arriving at any moment
// is seen at once.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Written by the handler and polled by Pool::Run; 0 means that no stop signal has come.
volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int sig) {
  stopSignal = sig;
}

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kStopSignals) sigaddset(&set, sig);
  return set;
}

// The child: back to the default signal handling, ends with this process, the run's own
// printing goes nowhere and its result down the pipe.
[[noreturn]] void Child(int fd, size_t i, pid_t parent, const sigset_t& mask,
                        const std::function<Result(size_t)>& work) {
  for (int sig : kStopSignals) std::signal(sig, SIG_DFL);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);  // the parent died before the line above
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  Result r;
  try {
    r = work(i);
  } catch (const std::exception& e) {
    r.message = std::string("the run stopped: ") + e.what();
  }
  // A printed line need not be UTF-8; the result still arrives.
  WriteAll(fd, ResultJson(r).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  close(fd);
  _exit(0);
}

struct Worker {
  pid_t pid;
  size_t index;
  Clock::time_point started;
  std::string output;
};

double SecondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// The processor time a worker has used. The limit counts it rather than the wall clock, so
// that many runs at once on a busy machine are not ended for waiting their turn.
double CpuSeconds(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Blocks until the child has ended, so callers either kill it first or have seen its pipe close.
int Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// What became of a child whose result did not arrive.
std::string Died(int status) {
  if (WIFSIGNALED(status))
    return "the simulator crashed (signal " + std::to_string(WTERMSIG(status)) + ", " +
           strsignal(WTERMSIG(status)) + ")";
  return "the simulator stopped without a result (exit status " +
         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
}

Result ErrorResult(const std::string& message, double seconds) {
  Result r;
  r.error = true;
  r.message = message;
  r.seconds = seconds;
  return r;
}

Result Collect(Worker& w) {
  const int status = Reap(w.pid);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    try {
      return ResultFromJson(nlohmann::json::parse(w.output));
    } catch (const std::exception&) {
    }
  }
  return ErrorResult(Died(status), SecondsSince(w.started));
}

class Pool {
 public:
  Pool(const WorkerLimits& limits, const std::function<Result(size_t)>& work,
       const std::function<void(size_t, const Result&)>& done)
      : limits_(limits), work_(work), done_(done) {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    for (size_t k = 0; k < std::size(kStopSignals); ++k)
      sigaction(kStopSignals[k], &sa, &previous_[k]);
    const sigset_t stops = StopSignalSet();
    sigprocmask(SIG_BLOCK, &stops, &mask_);
  }

  // The mask is restored before the handlers, so a stop signal still pending reaches OnStopSignal
  // and RunInWorkers sees it after the pool is gone.
  ~Pool() {
    for (auto& [fd, w] : running_) {
      kill(w.pid, SIGKILL);
      close(fd);
      Reap(w.pid);
    }
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
    for (size_t k = 0; k < std::size(kStopSignals); ++k)
      sigaction(kStopSignals[k], &previous_[k], nullptr);
  }

  // Needs a job limit of at least 1, or nothing would start and the loop would never end. Start
  // can fail and leave no worker, hence the second check before waiting.
  void Run(size_t count) {
    while ((next_ < count || !running_.empty()) && !stopSignal) {
      while (next_ < count && running_.size() < static_cast<size_t>(limits_.jobs)) Start();
      if (!running_.empty()) Wait();
    }
  }

 private:
  void Start() {
    int fds[2];
    // Empties the stdio buffers so that the child does not inherit unwritten text.
    std::fflush(nullptr);
    if (pipe2(fds, O_CLOEXEC) != 0) {
      done_(next_++, ErrorResult(std::string("cannot start a worker: ") + strerror(errno), 0));
      return;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      Child(fds[1], next_, parent, mask_, work_);
    }
    // The parent must drop its write end, and before the next fork: the pipe reads as ended only
    // when no process holds that end open.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      done_(next_++, ErrorResult(std::string("cannot start a worker: ") + strerror(errno), 0));
      return;
    }
    running_.emplace(fds[0], Worker{pid, next_++, Clock::now(), {}});
  }

  // Waits for output from the workers, the end of the first time limit, or a signal.
  void Wait() {
    std::vector<pollfd> polls;
    for (const auto& [fd, w] : running_) polls.push_back({fd, POLLIN, 0});
    timespec wait{};
    timespec* timeout = nullptr;
    if (limits_.timeoutSeconds > 0) {
      double least = limits_.timeoutSeconds;
      // A worker uses its processor time no faster than the clock runs.
      for (const auto& [fd, w] : running_)
        least = std::min(least, limits_.timeoutSeconds - CpuSeconds(w.pid));
      least = std::max(least, 0.0) + 0.001;
      wait.tv_sec = static_cast<time_t>(least);
      wait.tv_nsec = static_cast<long>((least - static_cast<double>(wait.tv_sec)) * 1e9);
      timeout = &wait;
    }
    if (ppoll(polls.data(), polls.size(), timeout, &mask_) < 0) {
      if (errno == EINTR) return;
      polls.clear();  // cannot wait: read each pipe to its end in turn
      for (const auto& [fd, w] : running_) polls.push_back({fd, POLLIN, POLLIN});
    }
    for (const pollfd& p : polls)
      if (p.revents) Read(p.fd);
    EndOverdue();
  }

  void Read(int fd) {
    Worker& w = running_.at(fd);
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return;
    if (n > 0) {
      w.output.append(buf, static_cast<size_t>(n));
      return;
    }
    close(fd);
    const Result r = Collect(w);
    // Copied out because erasing the entry destroys the worker that w refers to.
    const size_t index = w.index;
    running_.erase(fd);
    done_(index, r);
  }

  void EndOverdue() {
    if (limits_.timeoutSeconds <= 0) return;
    for (auto it = running_.begin(); it != running_.end();) {
      const double seconds = SecondsSince(it->second.started);
      // A run that waits without using the processor (it hangs) is ended by the clock,
      // with room for the other jobs sharing the machine.
      const bool hung = seconds >= limits_.timeoutSeconds * std::max(1, limits_.jobs);
      if (CpuSeconds(it->second.pid) < limits_.timeoutSeconds && !hung) {
        ++it;
        continue;
      }
      kill(it->second.pid, SIGKILL);
      close(it->first);
      Reap(it->second.pid);
      const size_t index = it->second.index;
      it = running_.erase(it);
      char limit[32];
      std::snprintf(limit, sizeof limit, "%g", limits_.timeoutSeconds);
      done_(index, ErrorResult(std::string("the run took longer than ") + limit +
                                   (hung ? " seconds" : " seconds of processor time") +
                                   " and was ended (--timeout)",
                               seconds));
    }
  }

  // These three are references, so the caller's objects must outlive the pool.
  const WorkerLimits& limits_;
  const std::function<Result(size_t)>& work_;
  const std::function<void(size_t, const Result&)>& done_;
  std::map<int, Worker> running_;  // by the read end of its pipe
  size_t next_ = 0;
  sigset_t mask_{};  // the signal mask before the pool blocked the stop signals
  struct sigaction previous_[std::size(kStopSignals)]{};
};

}  // namespace

void RunInWorkers(size_t count, const WorkerLimits& limits,
                  const std::function<Result(size_t)>& work,
                  const std::function<void(size_t, const Result&)>& done) {
  stopSignal = 0;
  {
    Pool pool(limits, work, done);
    pool.Run(count);
  }  // ends the workers still running and restores the signal handling
  if (const int sig = stopSignal) {
    std::fflush(nullptr);
    // Raising the signal with its default action lets the parent process see a death by that
    // signal. The exit below serves if raise returns, for example 130 for SIGINT (128 + 2).
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    _exit(128 + sig);
  }
}

}  // namespace ovelcli::scenario
