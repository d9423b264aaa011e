#pragma once

#include "game/levels/LevelFile.h"

#include <string>
#include <vector>

namespace spanfall {

/// Every authored level of the game, read from a levels folder: main/*.json are the main
/// levels and famous/*.json the famous buildings, each in file-name order, and
/// environments/*.json the backdrops they name.
struct LevelLibrary {
    std::vector<LevelFile> mainLevels;
    std::vector<LevelFile> famousLevels;
    std::vector<EnvironmentFile> environments;
    /// One line per problem over all files; the game refuses to start when it is not empty.
    std::vector<std::string> problems;

    /// Reads and checks the whole folder, including that every environment a level names
    /// exists and that there are more than five main levels and at least one famous one.
    static LevelLibrary Load(const std::string& levelsFolder);
};

} // namespace spanfall
