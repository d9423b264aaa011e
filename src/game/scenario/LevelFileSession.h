#pragma once

#include "game/levels/LevelFile.h"

#include <string>
#include <vector>

namespace spanfall {

/// Plays one level file outside the level list (`--level-file`), for level designers and
/// shared levels. The player's progress stays untouched: the run uses a scratch copy of the
/// player's store in a folder of its own (saved drawing and analytics included), which is
/// removed afterwards; the player's cohort comes along. In the copy the level counter points at level 2, a
/// plain main level (level 1 is the tutorial's), unless the scenario's prefs say otherwise.
class LevelFileSession {
public:
    static constexpr int SANDBOX_LEVEL_COUNTER = 1;

    /// Makes the scratch folder and copies every key of the store open now into a new store
    /// there, which stays open in its place; returns the folder, or "" (logged) on failure,
    /// with the player's store still open.
    static std::string OpenSandbox();
    /// Closes the scratch store and removes its folder.
    static void CloseSandbox(const std::string& folder);

    /// With the main scene built and before its first frame: builds `file` as a level and
    /// makes it every main level. Problems (no level list, an unknown environment) come
    /// back as lines; nothing is changed then.
    static std::vector<std::string> Install(const LevelFile& file);
};

} // namespace spanfall
