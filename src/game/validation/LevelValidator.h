#pragma once

#include "game/validation/DesignRunner.h"
#include "game/validation/LevelSearch.h"

#include <string>
#include <vector>

namespace spanfall {

/// The verdict on one level file: one row of the validator's table.
struct LevelRow {
    std::string file;
    std::string difficulty;
    int budget = 0;
    int solutionCost = 0;
    int solutionStars = 0;
    /// Game seconds from Go to the solution's verdict.
    double secondsToVerdict = 0;
    uint64_t hash = 0;
    /// Wall-clock seconds the whole proof of this level took.
    double realSeconds = 0;
    /// Empty when the level passed; otherwise the first reason it failed.
    std::string failure;
    bool Passed() const { return failure.empty(); }
};

/// Proves level files. For each: its hint solution, drawn beam by beam, must win within the
/// budget with the stars its proof claims, twice with the same hash of final poses, again
/// with the load set down 1 cm to the side, and again with every upgrade at its last level
/// (stronger beams must never break a level), and again drawn as free strokes along the
/// same paths; where the proof asks for an iron margin, it must win with heavier loads and
/// lose all in wood with lighter ones (LevelProof::IRON_HOLDS_AT, WOOD_FAILS_AT); every
/// must-fail design must lose, twice
/// with the same hash. What the fall stage's removal leaves standing must be one of the
/// must-fail designs, so that the stage's answer is backed by a run; and played as a fall
/// stage, that removal made by double taps must bring the load down within the allowance,
/// while without a removal the structure stands.
class LevelValidator {
public:
    /// How far to the side the load is set down for the nudged run, in metres.
    static constexpr float NUDGE_METRES = 0.01f;

    static LevelRow Validate(const std::string& path);
    /// Validates each of `files` in one of `jobs` worker processes (0: one per core; 1: in
    /// this process): the rows in file order, the same as Validate gives one by one. A level
    /// whose worker died fails with that reason.
    static std::vector<LevelRow> ValidateAll(const std::vector<std::string>& files, int jobs);
    /// The shipped level files: main levels, then famous buildings, each in file-name order.
    static std::vector<std::string> ShippedFiles();
    /// Validates `files` (every shipped level when empty) in `search.jobs` worker processes,
    /// prints the table to standard output and returns the exit status: 0 when every level
    /// passed and no two share a layout (LevelLayouts; each such pair is listed after the
    /// table), else 1. With the
    /// search enabled, each level is also searched for shortcuts (LevelSearch), and a
    /// search that fails fails its level.
    static int Main(const std::vector<std::string>& files, const SearchOptions& search = {});
};

} // namespace spanfall
