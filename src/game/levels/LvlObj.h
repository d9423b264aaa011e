#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace spanfall {

class RigidBody;

/// A load object or deck plank: frozen (kinematic) from its creation until `Active` on Go,
/// put back to its authored pose by `Reset`. Needs a RigidBody on the same object.
class LvlObj : public Component {
public:
    /// Speed above which the object counts as moving; exactly this speed is at rest.
    static constexpr float MIN_VELOCITY_CHECK = 0.05f;

    /// The pose stored when the object was first used.
    Vector3 position;
    Quaternion rotation;
    /// Its height (the level builder sets it from the shape).
    float height = 1;

    /// Init, then store the pose.
    void Start() override;
    /// The first time only: look up the body, make it kinematic and store the pose.
    void Init();
    void SetMass(float mass);
    void UpdatePosition();
    /// Back to the stored pose, at rest and kinematic.
    void Reset();
    /// At rest and handed to physics.
    void Active();
    bool IsMoving() const;
    /// More than its own height below its stored pose: it went through or off what it stood on.
    bool HasSunk() const;
    /// A haptic while the level runs or is lost (the haptic limiter keeps it sparse).
    void OnCollisionEnter(const Collision& collision) override;

    RigidBody* rigidbody() const { return _rigidbody.Get(); }

private:
    Handle<RigidBody> _rigidbody;
    bool isInited = false;
};

} // namespace spanfall
