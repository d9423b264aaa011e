#pragma once

#include "game/core/BeamType.h"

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

/// The proof section of a level file: the stars its hint solution earns, the designs that
/// must lose, and for its fall stage the hint beams whose removal brings the load down.
struct LevelProof {
    int hintStars = 1;
    std::vector<MustFailDesign> mustFail;
    std::vector<ProofLink> fallRemoval;
};

} // namespace spanfall
