#pragma once

#include "game/validation/LevelProof.h"

#include <map>
#include <string>
#include <vector>

namespace spanfall {

/// How `--validate-levels --search` searches.
struct SearchOptions {
    bool enabled = false;
    /// Worker processes, of the validation as well as of the search; 0 is one per core.
    int jobs = 0;
    /// The most beams per design; 0 takes the depth the level's proof states.
    int depth = 0;
};

/// One design of the search, its beams in drawing order.
struct SearchDesign {
    std::vector<ProofBeam> beams;
    int cost = 0;
};

/// What the search of one level found.
struct SearchRow {
    std::string file;
    int depth = 0;
    /// Pairs of build points, and those a finger can draw a beam between.
    size_t pairs = 0, drawablePairs = 0;
    size_t designs = 0;
    /// Designs whose drawing failed (each is also a design the search could not judge).
    size_t unplayable = 0;
    /// How many designs win at each cost.
    std::map<int, int> winsByCost;
    /// How many designs win with each number of beams.
    std::map<int, int> winsByBeams;
    /// The first winning design of the lowest cost; empty beams and cost -1 when none won.
    SearchDesign cheapest{{}, -1};
    /// Every winning design of the lowest cost, the first of them `cheapest`.
    std::vector<SearchDesign> cheapestWins;
    /// Winning designs that cost less than the three-star threshold.
    std::vector<SearchDesign> shortcuts;
    int threeStarCost = 0;
    /// False when the level's proof records no search, so that nothing it found fails it.
    bool checked = false;
    double realSeconds = 0;
    int jobs = 0;
    std::string failure;
    bool Passed() const { return failure.empty(); }
};

/// The search for shortcuts: every design over a level's pairs of build points, up to a
/// number of beams, played headless the way a player draws it. A pair is one candidate
/// beam per offered kind, drawn from its lower point to its higher one, or the other way
/// round where only that way draws the beam (a finger that passes over another point on
/// its way, say); the joints a beam gets do not depend on its direction, and neither does
/// the verdict on the order beams are drawn in, so a design is a set of beams. Designs are
/// played cheapest first in parallel worker processes.
///
/// A level whose proof records a search fails when a design cheaper than its three-star
/// threshold wins, or when the cheapest win costs other than recorded.
class LevelSearch {
public:
    /// Every design of at most `depth` of `pairs` (one beam per pair, each in one of
    /// `kinds`) that costs at most `budget`, the empty one first, in order of cost, then of
    /// size, then of the pairs chosen.
    static std::vector<SearchDesign> Designs(const std::vector<ProofLink>& pairs,
                                             const std::vector<BeamType>& kinds,
                                             const std::map<BeamType, int>& prices, int depth, int budget);
    static SearchRow Search(const std::string& path, const SearchOptions& options);
    /// The lines of `row` for the validator's table, each ending in a newline.
    static std::string Describe(const SearchRow& row);
    /// "0-3 WOOD, 1-4 IRON".
    static std::string Describe(const std::vector<ProofBeam>& beams);
};

} // namespace spanfall
