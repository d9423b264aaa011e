/*
 * Gives a pooled coin a fresh random spin each time it is enabled.
 */
#include "game/economy/CoinObj.h"

#include "engine/physics/RigidBody.h"
#include "game/economy/RandomPoint.h"

namespace spanfall {

void CoinObj::OnEnable() {
    RigidBody* body = _rigidbody.Get();
    if (!body)
        return;
    // A reused body may keep its last motion, so it is stopped before the new impulse.
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
    RandomTorque();
}

void CoinObj::RandomTorque() {
    RigidBody* body = _rigidbody.Get();
    if (!body)
        return;
    body->AddTorque(InsideUnitSphere() * static_cast<float>(Random::Range(5, 10)), ForceMode::Impulse);
    Vector3 spin = body->angularVelocity();
    float speed = spin.Magnitude();
    // Scales the spin without changing its axis: a speed of 14 is multiplied by 0.5 and becomes 7.
    if (speed > MAX_ANGULAR_SPEED)
        body->SetAngularVelocity(spin * (MAX_ANGULAR_SPEED / speed));
}

} // namespace spanfall
