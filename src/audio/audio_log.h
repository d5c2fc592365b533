// Where the sound code reports what it cannot do (no device, no SoundFont, a
// missing recording). By default that is stderr; the desktop program can
// redirect it to its own log.
#pragma once

#include <functional>
#include <string>

namespace ovel::audio {

using LogSink = std::function<void(const std::string& message)>;

// Replaces the sink; an empty sink restores stderr.
void SetLogSink(LogSink sink);
void Log(const std::string& message);
// Logs `message` only the first time `key` comes up in this process, so that a
// program polling a missing device does not flood the log.
void LogOnce(const std::string& key, const std::string& message);

}  // namespace ovel::audio
