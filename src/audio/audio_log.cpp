/*
 * Passes messages to one process-wide sink under one mutex, which stays locked while the sink
 * runs, so a sink must not call back into these functions.
 */
#include "audio/audio_log.h"

#include <iostream>
#include <mutex>
#include <set>

namespace ovel::audio {
namespace {

struct LogState {
  std::mutex mutex;
  LogSink sink;
  std::set<std::string> keys;
};

LogState& State() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static LogState state;
  return state;
}

void Write(LogState& state, const std::string& message) {
  if (state.sink)
    state.sink(message);
  else
    std::cerr << "ovelsimu: " << message << std::endl;
}

}  // namespace

void SetLogSink(LogSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

void Log(const std::string& message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  Write(state, message);
}

void LogOnce(const std::string& key, const std::string& message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.keys.insert(key).second) Write(state, message);
}

}  // namespace ovel::audio
