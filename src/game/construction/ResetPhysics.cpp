/*
 * Keeps one world pose per body and restores it on demand; Init reopens the recording that the
 * first UpdatePosition closes.
 */
#include "game/construction/ResetPhysics.h"

namespace spanfall {

void ResetPhysics::UpdatePosition() {
    if (onceUpdate)
        return;
    position = transform().position();
    rotation = transform().rotation();
    onceUpdate = true;
}

void ResetPhysics::Reset() {
    if (_rigidbody) {
        _rigidbody->SetVelocity({});
        _rigidbody->SetAngularVelocity({});
        // Made kinematic before the move, so that the simulation does not drive the body off the
        // restored pose.
        _rigidbody->SetIsKinematic(true);
    }
    transform().SetPositionAndRotation(position, rotation);
}

void ResetPhysics::Awake() {
    if (!_rigidbody)
        _rigidbody = GetComponent<RigidBody>();
}

} // namespace spanfall
