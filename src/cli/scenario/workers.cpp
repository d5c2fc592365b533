#include "workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace ovelcli::scenario {
namespace {

nlohmann::json ToJson(const Result& r) {
  return {{"passed", r.passed}, {"step", r.step},       {"line", r.line},
          {"tick", r.tick},     {"message", r.message}, {"seconds", r.seconds}};
}

Result FromJson(const nlohmann::json& j) {
  Result r;
  r.passed = j.at("passed").get<bool>();
  r.step = j.at("step").get<int>();
  r.line = j.at("line").get<int>();
  r.tick = j.at("tick").get<long long>();
  r.message = j.at("message").get<std::string>();
  r.seconds = j.at("seconds").get<double>();
  return r;
}

void WriteAll(int fd, const std::string& text) {
  size_t off = 0;
  while (off < text.size()) {
    const ssize_t n = write(fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    off += static_cast<size_t>(n);
  }
}

// The child: the run's own printing goes nowhere, its result down the pipe.
[[noreturn]] void Child(int fd, size_t i, const std::function<Result(size_t)>& work) {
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
  WriteAll(fd, ToJson(r).dump());
  close(fd);
  _exit(0);
}

struct Worker {
  pid_t pid;
  size_t index;
  std::string output;
};

// What became of a child whose result did not arrive.
std::string Died(int status) {
  if (WIFSIGNALED(status))
    return "the simulator crashed (signal " + std::to_string(WTERMSIG(status)) + ", " +
           strsignal(WTERMSIG(status)) + ")";
  return "the simulator stopped without a result (exit status " +
         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
}

Result Collect(Worker& w) {
  int status = 0;
  while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    try {
      return FromJson(nlohmann::json::parse(w.output));
    } catch (const std::exception&) {
    }
  }
  Result r;
  r.message = Died(status);
  return r;
}

}  // namespace

void RunInWorkers(size_t count, int jobs, const std::function<Result(size_t)>& work,
                  const std::function<void(size_t, const Result&)>& done) {
  if (jobs < 1) jobs = 1;
  std::map<int, Worker> running;  // by the read end of its pipe
  size_t next = 0;
  while (next < count || !running.empty()) {
    while (next < count && running.size() < static_cast<size_t>(jobs)) {
      int fds[2];
      std::fflush(nullptr);
      if (pipe2(fds, O_CLOEXEC) != 0) {
        Result r;
        r.message = std::string("cannot start a worker: ") + std::strerror(errno);
        done(next++, r);
        continue;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        Child(fds[1], next, work);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        Result r;
        r.message = std::string("cannot start a worker: ") + std::strerror(errno);
        done(next++, r);
        continue;
      }
      running.emplace(fds[0], Worker{pid, next++, {}});
    }
    if (running.empty()) continue;

    std::vector<pollfd> polls;
    for (const auto& [fd, w] : running) polls.push_back({fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      polls.clear();  // cannot wait: read each pipe to its end in turn
      for (const auto& [fd, w] : running) polls.push_back({fd, POLLIN, POLLIN});
    }
    for (const pollfd& p : polls) {
      if (!p.revents) continue;
      Worker& w = running.at(p.fd);
      char buf[4096];
      const ssize_t n = read(p.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.output.append(buf, static_cast<size_t>(n));
        continue;
      }
      close(p.fd);
      const Result r = Collect(w);
      const size_t index = w.index;
      running.erase(p.fd);
      done(index, r);
    }
  }
}

}  // namespace ovelcli::scenario
