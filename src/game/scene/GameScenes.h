#pragma once

namespace spanfall {

class SceneManager;

/// Registers the game's scenes: 0, the start-up scene, which loads 1, the main scene.
void RegisterGameScenes(SceneManager& scenes);

} // namespace spanfall
