#pragma once

#include "engine/math/Vector.h"
#include "game/core/BeamType.h"

#include <string>

namespace spanfall {

/// The authored values of one beam kind (data/beams/<kind>.json). Every field has a
/// default, so a missing or damaged file still gives a playable beam.
struct BeamSettings {
    BeamType kind = BeamType::WOOD;
    float breakForce = 200;
    int costValuePer1unit = 50;
    int initialBeamPower = 0;
    float beamWidth = 0.15f;
    /// Kilograms of the body and of each end point.
    float bodyMass = 1;
    float pointMass = 0.2f;
    /// Radius of the end point's knob and of the sphere that finds it.
    float knobRadius = 0.2f;
    Color color = Color::White();
    /// A built-in texture name ("" for none) and its scale (y per unit of length × 2).
    std::string texture;
    Vector2 textureScale{1, 1};

    static BeamSettings Defaults(BeamType kind);
    /// Reads `path` over the defaults of `kind` through the JSON intake; a missing file, bad
    /// JSON, an unknown field or an odd value is logged ("FILE: FIELD: what is wrong") and
    /// that value keeps its default.
    static BeamSettings Load(const std::string& path, BeamType kind);
};

} // namespace spanfall
