#pragma once

#include "game/core/GameStatus.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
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

/// The byte-level core of RunForked: `play(i, at)` writes job i's record of `recordBytes`
/// bytes at `at` in a worker; `collect(i, at)` reads it back in this process, for each job a
/// worker finished.
void RunForkedBytes(size_t count, int jobs, size_t recordBytes,
                    const std::function<void(size_t, void*)>& play,
                    const std::function<void(size_t, const void*)>& collect);

/// Plays `count` jobs, `play(i)` for each i, in `jobs` worker processes forked from this
/// one: every engine, store and singleton of a play stays in its worker, so plays never
/// share game state. Workers take the next job as they finish one, in order of i, and
/// write only their records (plain data with a `played` flag). Returns the records in job
/// order once every worker has ended; a job whose worker died (or that could not be
/// started) comes back not `played`. Call with no engine running in this process; workers
/// log nothing.
template <class Record>
std::vector<Record> RunForked(size_t count, int jobs, const std::function<Record(size_t)>& play) {
    static_assert(std::is_trivially_copyable_v<Record>, "a record crosses from its worker as bytes");
    std::vector<Record> out(count);
    RunForkedBytes(
        count, jobs, sizeof(Record),
        [&](size_t i, void* at) {
            Record record = play(i);
            record.played = true;
            std::memcpy(at, &record, sizeof record);
        },
        [&](size_t i, const void* at) { std::memcpy(&out[i], at, sizeof(Record)); });
    return out;
}

} // namespace spanfall
