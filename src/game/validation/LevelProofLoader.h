#pragma once

#include "game/levels/LevelFile.h"
#include "game/validation/LevelProof.h"

#include <optional>
#include <string>
#include <vector>

namespace spanfall {

struct ProofLoad {
    std::optional<LevelProof> proof;
    /// One line per problem, "FILE: proof.FIELD: what is wrong".
    std::vector<std::string> problems;
};

/// A level file read with its proof section.
struct ProvenLevelLoad {
    /// Set when the level file loaded, even if its proof did not.
    std::optional<LevelFile> level;
    std::optional<LevelProof> proof;
    /// Empty when both loaded; otherwise the first problem.
    std::string problem;
};

/// Reads the `proof` section of a level file that already passed the level loader, and
/// checks it against the level: point indices in range, hint links that are hint beams,
/// a fall removal within the level's `deleteCount`. Never throws.
class LevelProofLoader {
public:
    static ProofLoad Parse(const LevelFile& level, const std::string& text);
    /// Loads the level file at `path` through the level loader, then its proof.
    static ProvenLevelLoad Load(const std::string& path);
};

} // namespace spanfall
