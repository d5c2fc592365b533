// Running scenarios in worker processes: each run gets a process of its own, so a
// run that crashes fails alone and runs share no state; at most `jobs` run at once.
#pragma once

#include <cstddef>
#include <functional>

#include "scenario_runner.h"

namespace ovelcli::scenario {

// Calls work(i) for i in [0, count) in child processes and done(i, result) in this
// process as each finishes (in the order they finish).
void RunInWorkers(size_t count, int jobs, const std::function<Result(size_t)>& work,
                  const std::function<void(size_t, const Result&)>& done);

}  // namespace ovelcli::scenario
