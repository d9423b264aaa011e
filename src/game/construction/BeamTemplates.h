#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "game/construction/BeamSettings.h"

#include <memory>
#include <string>

namespace spanfall {

/// The object recipes of the construction room: one beam per kind and drawing mode (a
/// BridgeBeam root with its body and two end points, each a rigid body), the anchor point
/// and the four short effects.
///
/// A beam's tree: root (BridgeBeam) → "Body" (Beam, box, two fixed joints; a free-drawn
/// beam's body is a stroke mesh with a convex hull instead of the box), "StartPoint"
/// and "EndPoint" (BeamPoint, knob sphere). The body comes first so that, once physics
/// welds the three bodies at Go, the body's layer is the welded body's layer.
struct BeamTemplates {
    /// The settings of every kind from `folder` (wood.json, iron.json, super.json).
    static BeamSettings LoadKind(const std::string& folder, BeamType kind);

    static Template Beam(const BeamSettings& settings, bool isDrawBeam);
    /// The material a pool of this kind gives its beams.
    static std::shared_ptr<Material> KindMaterial(const BeamSettings& settings);
    static Template AnchorPoint();
    /// A burst that deactivates itself when done; `emissionRadius` is set per use.
    static Template Effect(const std::string& name, Color start, Color end, int count);
};

} // namespace spanfall
