// The program's clock in a headless run.
#pragma once

#include <string>

#include "session.h"

namespace ovelcli {

// Reads HH:MM:SS (00:00:00 to 23:59:59).
bool ParseClock(const std::string& text, ovel::LocalTime& time);

// Fixes the local time the program sees; false with a message for a malformed time.
bool FixClock(Session& s, const std::string& text, std::string& error);

}  // namespace ovelcli
