// Files of a run that must not outlive it half-written (the dump being written under a
// temporary name): a quit signal (SIGTERM, SIGINT, SIGHUP) removes them before the
// runner ends as the signal asks.
#pragma once

#include <string>

namespace ovelcli {

// From now on a quit signal removes `path`; the handlers are installed with the first one.
void RemoveOnQuitSignal(const std::string& path);
// The file is complete (renamed into place) or gone already: a signal leaves it alone.
void KeepOnQuitSignal(const std::string& path);

}  // namespace ovelcli
