#pragma once

#include "engine/scene/Component.h"
#include "game/core/BeamType.h"

#include <vector>

namespace spanfall {

class BeamPoint;
class PointBase;

/// A build point authored into a level: where it is, whether it is fixed to the ground
/// (`isBase`), which pre-built and hint beams start at it. The level's description; at
/// set-up it gathers the beam ends lying on it and joins them to one anchor.
class Point : public Component {
public:
    bool isBase = false;
    bool isOnlyPoint = false;
    /// The body the anchor is fixed to (a movable base), or none for the world.
    Handle<SceneObject> baseObj;
    bool isDrawable = true;
    /// Far ends of the pre-built beams that start here, with their kinds (same length).
    std::vector<Handle<Point>> points;
    std::vector<BeamType> beamTypes;
    /// Far ends of the hint beams that start here, with their kinds (same length).
    std::vector<Handle<Point>> hintPoints;
    std::vector<BeamType> beamHintTypes;

    Handle<PointBase> anchor;
    bool isAnchor = false;
    bool isHintAnchor = false;
    std::vector<Handle<BeamPoint>> beamPoints;
    std::vector<Handle<BeamPoint>> beamHintPoints;

    /// Takes `anch` as this spot's anchor unless one was placed already.
    void SetAnchor(PointBase* anch);
    /// Authoring: appends a pre-built beam to `point` (ignored when `point` is null).
    void AddPoint(Point* point, BeamType beamType);
    void ClearBeamPoints();
    void ClearHintBeamPoints();
    void AddBeamPoints(BeamPoint* beamPoint);
    void AddHintBeams(BeamPoint* beamPoint);
    /// Joins the pre-built beam ends gathered here to the spot's anchor.
    void ConnectBeamPoints();
    /// Joins the hint beam ends gathered here and hands each hint beam to DrawControl once.
    void ConnectHintBeams();
    /// Marks every pre-built end lying here as not drawable.
    void UnDrawable();
};

} // namespace spanfall
