#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

namespace spanfall {

/// Remembers one body's pose once per placement of its beam, so that a reset after a run
/// puts the body back exactly where it stood at Go.
class ResetPhysics : public Component {
public:
    Vector3 position;
    Quaternion rotation;
    Handle<RigidBody> _rigidbody;
    bool onceUpdate = false;

    void Awake() override;

    void Init() { onceUpdate = false; }
    /// Records the current world pose, unless one was recorded since the last Init.
    void UpdatePosition();
    /// Stops the body, makes it kinematic and puts it back at the recorded pose.
    void Reset();
};

} // namespace spanfall
