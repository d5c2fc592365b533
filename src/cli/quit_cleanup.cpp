#include "quit_cleanup.h"

#include <array>
#include <atomic>
#include <cstring>

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>
#endif

namespace ovelcli {
namespace {

// Fixed slots, so that the handler touches no memory that could be changing under it:
// a slot's path is written before it is marked in use, and unmarked before it is reused.
struct Slot {
  std::atomic<bool> used{false};
  std::array<char, 4096> path{};
};
std::array<Slot, 8> g_slots;

#ifndef _WIN32
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnQuit(int sig) {
  for (Slot& s : g_slots)
    if (s.used.load()) ::unlink(s.path.data());
  // Then end as the signal would have ended the runner.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void InstallOnce() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = OnQuit;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
    for (int sig : kSignals) {
      // A signal the starter chose to ignore stays ignored (nohup, background jobs).
      struct sigaction old {};
      if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      ::sigaction(sig, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}
#else
void InstallOnce() {}
#endif

}  // namespace

void RemoveOnQuitSignal(const std::string& path) {
  if (path.empty() || path.size() >= Slot{}.path.size()) return;
  InstallOnce();
  for (Slot& s : g_slots) {
    if (s.used.load()) continue;
    std::memcpy(s.path.data(), path.c_str(), path.size() + 1);
    s.used.store(true);
    return;
  }
}

void KeepOnQuitSignal(const std::string& path) {
  for (Slot& s : g_slots)
    if (s.used.load() && path == s.path.data()) s.used.store(false);
}

}  // namespace ovelcli
