// CheckRunner.hpp -- plays every task on a pool of worker processes (one per job), handing out
// the next task to whichever worker answers first, and shows a progress line on stderr.
// Processes rather than threads: the game keeps its single-instance components in statics.
#pragma once

#include <vector>

#include "CheckOptions.hpp"
#include "LevelPlayer.hpp"

namespace check {

struct RunStats {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  // the workers' user and system time
    int jobs = 0;
};

// One result per task, in task order.
std::vector<PlayResult> RunAll(const std::vector<PlayTask>& tasks, const CheckOptions& options, int levelCount, RunStats& stats);

}  // namespace check
