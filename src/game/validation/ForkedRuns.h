#pragma once

#include "game/core/GameStatus.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace spanfall {

/// What one headless play sends back from its worker process: plain data only.
struct RunRecord {
    static constexpr size_t PROBLEM_BYTES = 120;
    /// False when no worker played it (the worker died first).
    bool played = false;
    Status verdict = Status::NONE;
    int usedCost = 0;
    int stars = 0;
    /// The build points a drawn beam joins, for plays that draw one beam and stop.
    int from = -1;
    int to = -1;
    /// Why the play could not be made, NUL-terminated; empty when it could.
    char problem[PROBLEM_BYTES] = {};
};

/// Plays `count` jobs, `play(i)` for each i, in `jobs` worker processes forked from this
/// one: every engine, store and singleton of a play stays in its worker, so plays never
/// share game state. Workers take the next job as they finish one, in order of i, and
/// write only their records. Returns the records in job order once every worker has ended;
/// a job whose worker died (or that could not be started) comes back not `played`. Call
/// with no engine running in this process; workers log nothing.
std::vector<RunRecord> RunForked(size_t count, int jobs, const std::function<RunRecord(size_t)>& play);

} // namespace spanfall
