// Running scenarios in worker processes: each run gets a process of its own, so a
// run that crashes fails alone and runs share no state; at most `jobs` run at once.
#pragma once

#include <cstddef>
#include <functional>

#include "scenario_runner.h"

namespace ovelcli::scenario {

struct WorkerLimits {
  int jobs = 1;  // runs at once
  // Processor time a run may take (0 for no limit); a run that hangs without using the
  // processor is ended after this many seconds of the clock times `jobs`.
  double timeoutSeconds = 0.0;
};

// Calls work(i) for i in [0, count) in child processes and done(i, result) in this
// process as each finishes (in the order they finish). A run that exceeds the time limit
// is ended and given an error result. SIGINT, SIGTERM or SIGHUP end every worker before
// this process ends with the signal; the workers also end when this process dies.
void RunInWorkers(size_t count, const WorkerLimits& limits,
                  const std::function<Result(size_t)>& work,
                  const std::function<void(size_t, const Result&)>& done);

}  // namespace ovelcli::scenario
