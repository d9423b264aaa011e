#pragma once

#include "game/core/BeamType.h"

#include <optional>
#include <string>
#include <vector>

namespace spanfall {

/// A beam drawn by a design: from build point `from` to build point `to` (indices in the
/// level file's point order), in the kind `type`.
struct ProofBeam {
    int from = -1;
    int to = -1;
    BeamType type = BeamType::WOOD;
};

/// A pair of build points that names one beam of the hint solution.
struct ProofLink {
    int from = -1;
    int to = -1;
};

/// A design the level must reject: either explicit beams, or the hint solution without
/// some of its beams (`fromHints`).
struct MustFailDesign {
    std::string name;
    bool fromHints = false;
    std::vector<ProofBeam> beams;
    std::vector<ProofLink> hintsWithout;
};

/// What the search of every design up to `depth` beams in `kinds` must find: its cheapest
/// win costs `cheapestCost` and nothing cheaper than the three-star threshold wins.
struct SearchProof {
    static constexpr int MIN_DEPTH = 3, MAX_DEPTH = 6;
    int depth = MIN_DEPTH;
    int cheapestCost = 0;
    /// The kinds a player can draw on the level (the iron button shows from level 4 on;
    /// super beams are a booster bought one by one, so no search counts on them).
    std::vector<BeamType> kinds{BeamType::WOOD, BeamType::IRON};
};

/// The proof section of a level file: the stars its hint solution earns, the designs that
/// must lose, for its fall stage the hint beams whose removal brings the load down,
/// (once the level is built against shortcuts) what the design search must find, and
/// whether its iron hint beams carry a margin over wood both ways.
struct LevelProof {
    /// With `ironMargin`, the hint solution must win with its loads this many times as
    /// heavy, and lose drawn all in wood with them this many times as heavy.
    static constexpr float IRON_HOLDS_AT = 1.5f, WOOD_FAILS_AT = 0.67f;
    int hintStars = 1;
    std::vector<MustFailDesign> mustFail;
    std::vector<ProofLink> fallRemoval;
    std::optional<SearchProof> search;
    bool ironMargin = false;
};

} // namespace spanfall
