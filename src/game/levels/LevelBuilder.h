#pragma once

#include "game/levels/LevelFile.h"

#include <memory>

namespace spanfall {

class Level;
class SceneObject;
class Transform;

/// Turns checked level and environment files into scene objects. A level is built
/// inactive, in this shape (names are what tools and tests look for):
///   Level <title>   Level
///     Points        one child per build point, "Point <i>", in file order
///     LoadObjects   RigidBody + collider + LvlObj each, with a "Look" child
///     Decks         the same, for deck planks
///     Markers       CameraStart, Up, Down and, with turning limits, Left and Right
///     DrawingSurface  a trigger box: the plane beams are drawn on
///     CoinSpot      a trigger sphere of the coin spot's radius (inactive), when authored
///     LoseVolumes   trigger boxes with LoseTrigger
///     Obstacles     static colliders on OBSTACLE_LAYER, which beams may not cross
///     Scenery       static colliders (solid ones) and looks
///     MovingScenery the same, each with an Animator whose "play" state starts on Go
class LevelBuilder {
public:
    /// The layer of obstacles, for the drawing controller's refusal test.
    static constexpr int OBSTACLE_LAYER = 12;

    static Level* BuildLevel(std::shared_ptr<const LevelFile> file, SceneObject* environment,
                             Transform* parent = nullptr);
    /// Inactive until a level switches it on; nothing in it collides.
    static SceneObject* BuildEnvironment(const EnvironmentFile& file, Transform* parent = nullptr);
};

} // namespace spanfall
