#pragma once

#include "engine/physics/FixedJoint.h"
#include "game/construction/PointBase.h"

namespace spanfall {

/// A fixed anchor taken from the anchor pool and placed on a level's base point. It
/// registers itself with PointsManager every time it becomes active. Tagged "anchorPoint".
class AnchorPoint : public PointBase {
public:
    AnchorPoint() { isAnchorPoint = true; }

    /// The normal look, the only-point look and the not-drawable marker (template parts).
    Handle<SceneObject> _renderer;
    Handle<SceneObject> onlyPoint;
    Handle<SceneObject> undrawPoint;
    bool isDrawable = true;
    /// Fixes the anchor to a movable base; added on first need.
    Handle<FixedJoint> fixedJoint;

    /// Finds its body and its three looks (children "Look", "OnlyPoint", "UndrawPoint")
    /// when the template left them unset.
    void Awake() override;

    void OnEnable() override;

    void SetOnlyPoint(bool value);
    void SetDrawable(bool value);
    /// With a base object the anchor becomes dynamic and is fixed to the base's body (it
    /// moves with it during a run); without one it is kinematic, fixed in the world.
    void ConnectToBaseObj(SceneObject* baseObj, bool drawable, bool isOnlyPoint);
};

} // namespace spanfall
