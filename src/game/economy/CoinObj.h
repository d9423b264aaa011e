#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

class RigidBody;

/// One physical coin of a bonus level's rain, drawn from the coin pool. Each time it comes
/// out of the pool it starts from rest with a random spin.
class CoinObj : public Component {
public:
    /// A coin weighs so little that the spin impulse alone would turn it thousands of times
    /// a second and fling it off whatever it lands on; the spin is capped at this rate.
    static constexpr float MAX_ANGULAR_SPEED = 7.0f;

    /// Set in the coin template; the coin must come after it on the object, so that the
    /// body is in the world when the coin's OnEnable runs.
    Handle<RigidBody> _rigidbody;

    void OnEnable() override;
    /// A torque impulse of a random point in the unit sphere times a whole number 5..9.
    void RandomTorque();
};

} // namespace spanfall
