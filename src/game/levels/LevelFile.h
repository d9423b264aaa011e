#pragma once

#include "engine/math/Vector.h"
#include "game/core/BeamType.h"
#include "game/core/LevelDifficult.h"

#include <optional>
#include <string>
#include <vector>

namespace spanfall {

/// The plain records of one level file (data/levels/README.md documents the format). The
/// loader fills them only from a file that passed every check, so nothing here needs to be
/// validated again.

enum class ShapeKind { BOX, SPHERE, CAPSULE };

/// How a solid looks: a built-in texture ("" for none) tinted by a colour.
struct LookDef {
    std::string texture;
    Color color = Color::White();
};

/// A shape with a pose: load objects, deck planks, obstacles and scenery.
struct BodyDef {
    std::string name;
    ShapeKind shape = ShapeKind::BOX;
    /// Full extents; a sphere uses x as its diameter, a capsule x as diameter and y as height.
    Vector3 size{1, 1, 1};
    Vector3 position;
    Vector3 eulerAngles;
    LookDef look;
};

/// A beam from one build point to another, by index into the level's points.
struct BeamLinkDef {
    int to = -1;
    BeamType type = BeamType::WOOD;
};

struct PointDef {
    Vector3 position;
    bool isBase = false;
    bool isOnlyPoint = false;
    bool isDrawable = true;
    /// The deck plank or load object (by name) the anchor is fixed to; empty fixes it in the world.
    std::string baseObj;
    std::vector<BeamLinkDef> beams;
    std::vector<BeamLinkDef> hints;
};

struct SceneryDef {
    BodyDef body;
    /// Solid scenery collides; the rest is looks only.
    bool solid = true;
};

/// Scenery that moves back and forth once the load is released: from its position to
/// position + offset and back, taking `seconds` each way.
struct MovingSceneryDef {
    SceneryDef scenery;
    Vector3 offset;
    float seconds = 1;
};

struct CoinSpotDef {
    Vector3 position;
    float radius = 1;
};

struct BoxVolumeDef {
    Vector3 center;
    Vector3 size{1, 1, 1};
};

struct CameraDef {
    Vector3 start;
    float up = 0;
    float down = 0;
    /// The markers whose yaw from the origin bounds the after-win sweep; none when unbounded.
    std::optional<Vector3> left;
    std::optional<Vector3> right;
};

struct LevelFile {
    /// The file the level came from (for messages and reports).
    std::string path;
    std::string title;
    LevelDifficult difficult = LevelDifficult::EASY;
    /// The environment's name; empty keeps the one shown.
    std::string environment;
    int totalCost = 100;
    int star_1_cost = 0;
    int star_2_cost = 0;
    int totalMass = 50;
    int fallModeMassOffset = 0;
    int increaseDiffMassfOffset = 0;
    bool haveHint = true;
    bool isDrawModeFree = true;
    int deleteCount = 2;
    CameraDef camera;
    BoxVolumeDef drawingSurface;
    std::vector<PointDef> points;
    std::vector<BodyDef> loads;
    std::vector<BodyDef> decks;
    std::optional<CoinSpotDef> coinSpot;
    std::vector<BoxVolumeDef> loseVolumes;
    std::vector<BodyDef> obstacles;
    std::vector<SceneryDef> scenery;
    std::vector<MovingSceneryDef> movingScenery;
};

/// An environment file: the backdrop of a level, looks only (nothing in it collides).
struct EnvironmentFile {
    std::string path;
    std::string name;
    Color sky{0.55f, 0.75f, 0.95f, 1};
    /// The sound bank's loop that plays while this environment is shown; empty: the
    /// general ambience tracks.
    std::string ambience;
    std::vector<BodyDef> scenery;
    /// Water surfaces: boxes drawn see-through with their look.
    std::vector<BodyDef> water;
};

} // namespace spanfall
