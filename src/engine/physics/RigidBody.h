#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace spanfall {

struct PhysicsWorldImpl;
struct BodyRecord;

enum class ForceMode {
    /// Spread over the next fixed step (newtons, newton-metres).
    Force,
    /// Applied at once (newton-seconds).
    Impulse,
};

/// A body simulated by the physics world. Its colliders are those on its object and on
/// children without a body of their own. Physics owns the pose of a dynamic body and writes
/// it to the transform after every step; moving the transform from code teleports the body.
/// A kinematic body follows its transform. Non-finite or out-of-range input is refused with
/// a log line and leaves the body as it was.
class RigidBody : public Component {
public:
    float mass() const { return massKg; }
    /// A positive finite mass in kilograms.
    void SetMass(float kilograms);

    bool isKinematic() const { return kinematic; }
    /// Switching keeps the current pose; a body made dynamic starts from rest. A lone one
    /// made dynamic resting on something takes on its weight over 0.3 s (see README).
    void SetIsKinematic(bool value);

    Vector3 velocity() const;
    void SetVelocity(Vector3 metresPerSecond);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    float massKg = 1;
    bool kinematic = false;
    // Kept here while the body is out of the world, so that reactivation resumes it.
    Vector3 storedVelocity;
    Vector3 storedAngularVelocity;
    BodyRecord* record = nullptr;
};

} // namespace spanfall
