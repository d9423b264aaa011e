#pragma once

#include <string>

namespace spanfall {

/// Builds the construction room's part of the main scene: the layer matrix of beams and
/// points, the pools (beams per kind and drawing mode from data/beams, anchors, effects,
/// coins), the snapping trigger, the budget display, the toast and praise texts, the sound
/// effects and the touch input. Call once while the main scene is built, before the game
/// controller. The controllers are their singletons' instances, so a controller that
/// someone asked for earlier is the one set up.
struct ConstructionScene {
    /// The layer of the snapping trigger: it meets only POINT.
    static constexpr int DRAW_TRIGGER_LAYER = 13;
    /// Obstacles that a finished beam may not cross (the levels' obstacle layer).
    static constexpr int OBSTACLE_LAYER = 12;
    /// The drawing surface's layer: it meets no layer, rays alone find it.
    static constexpr int DRAWING_SURFACE_LAYER = 14;

    /// `beamsFolder` empty: the shipped beam kinds (AssetFolder).
    static void Build(const std::string& beamsFolder = "");
    static void SetUpLayers();
};

} // namespace spanfall
