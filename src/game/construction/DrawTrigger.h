#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

namespace spanfall {

/// A small trigger volume that follows the finger while a beam is drawn and tells
/// DrawControl which point it enters: that is how a drawn beam snaps. It lives on a layer
/// that meets only the POINT layer, so every collider it reports is a point.
class DrawTrigger : public Component {
public:
    Handle<Collider> _collider;
    Handle<RigidBody> _rigidbody;

    void MouseDown();
    void MousUp();
    void UpdatePos(Vector3 position);
    /// The nearest point (other than `except`) that the trigger would touch at `position`.
    Collider* PointAt(Vector3 position, const SceneObject* except) const;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace spanfall
