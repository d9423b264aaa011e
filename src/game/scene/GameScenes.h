#pragma once

#include <string>

namespace spanfall {

class SceneManager;

/// Registers the game's scenes: 0, the start-up scene, which loads 1, the main scene. The
/// main scene's levels are read and checked now, from `levelsFolder` (the shipped folder
/// when empty): false when any file has a problem, each logged as one error line, and the
/// game must not start.
bool RegisterGameScenes(SceneManager& scenes, const std::string& levelsFolder = "");

} // namespace spanfall
